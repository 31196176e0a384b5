/*
 * Keeps the field's value apart from a draft of day, hour, minute and month on show. open() copies
 * the value into the draft through openOnDay() or openOnDateTime(), and both finish in pick().
 * Later edits touch only the draft and emit draftChanged(). picked() hands the draft out but
 * stores nothing, so a confirmed pick becomes the value only when it is passed to setValue().
 */
#include "Components/DateTimeFieldModel.h"

#include "util/DateUtils.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr int earliestYear = 1;
constexpr int latestYear = 9999;

// "00" to the count less one.
QStringList twoDigitLabels(int count)
{
    QStringList labels;
    labels.reserve(count);
    for (int i = 0; i < count; ++i)
        labels.append(QString::number(i).rightJustified(2, u'0'));
    return labels;
}

// The value in 0 to count less one that `value` comes to on a wheel of `count` rows.
int wrapped(int value, int count)
{
    // In C++ % keeps the sign of its left side, so the count is added before the second %: -1 on
    // 24 rows gives (-1 + 24) % 24 = 23, and 24 gives 0.
    return (value % count + count) % count;
}

bool inYearRange(QDate day)
{
    return day.isValid() && day.year() >= earliestYear && day.year() <= latestYear;
}

QDate dayOf(const QVariant &value)
{
    // Types are matched exactly, so text, a number or an empty variant gives an invalid day, which
    // the label shows as nothing and openOnDay() replaces by today.
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate();
    // How the engine writes a QDate into a JavaScript Date, and reads it back into a QDate.
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toUTC().date();
    return {};
}

QDateTime dateTimeOf(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QDateTime>() ? value.toDateTime() : QDateTime();
}

} // namespace

DateTimeFieldModel::DateTimeFieldModel(QObject *parent) : QObject(parent), m_calendar(DateUtils::currentCalendar())
{
    // Starts the draft from the current time, so the picked day and the month on show are set
    // before the first open().
    openOnDateTime({});
}

void DateTimeFieldModel::setDayOnly(bool dayOnly)
{
    if (m_dayOnly == dayOnly)
        return;
    m_dayOnly = dayOnly;
    Q_EMIT dayOnlyChanged();
    Q_EMIT labelChanged();
}

void DateTimeFieldModel::setValue(const QVariant &value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT labelChanged();
}

QString DateTimeFieldModel::label() const
{
    return m_dayOnly ? dayLabel(dayOf(m_value)) : dateTimeLabel(dateTimeOf(m_value));
}

void DateTimeFieldModel::open()
{
    if (m_dayOnly)
        openOnDay(dayOf(m_value));
    else
        openOnDateTime(dateTimeOf(m_value));
}

QString DateTimeFieldModel::dateTimeLabel(const QDateTime &value) const
{
    return DateUtils::fmtDate(DateUtils::toISO(value));
}

QString DateTimeFieldModel::dayLabel(QDate value) const
{
    if (!value.isValid())
        return {};
    return u"%1年%2月%3日"_qs.arg(value.year()).arg(value.month()).arg(value.day());
}

void DateTimeFieldModel::openOnDateTime(const QDateTime &value, const QDateTime &now)
{
    // Taken afresh at each opening and kept for the draft, so that dateTime() turns the clock time
    // back with the calendar it was read in.
    m_calendar = DateUtils::currentCalendar();
    m_today = m_calendar.day(now);
    const QDateTime start = value.isValid() ? value : now;
    m_opened = value;
    m_openedDay = m_calendar.day(start);
    const QTime time = m_calendar.clockTime(start);
    m_openedHour = time.hour();
    m_openedMinute = time.minute();
    m_hour = m_openedHour;
    m_minute = m_openedMinute;
    pick(m_openedDay);
}

void DateTimeFieldModel::openOnDay(QDate value, const QDateTime &now)
{
    m_calendar = DateUtils::currentCalendar();
    m_today = m_calendar.day(now);
    // Dropped so that dateTime() cannot give back the value of an earlier opening.
    m_opened = {};
    m_openedDay = value.isValid() ? value : m_today;
    m_openedHour = m_openedMinute = m_hour = m_minute = 0;
    pick(m_openedDay);
}

QStringList DateTimeFieldModel::hourLabels() const
{
    return twoDigitLabels(24);
}

QStringList DateTimeFieldModel::minuteLabels() const
{
    return twoDigitLabels(60);
}

QString DateTimeFieldModel::monthTitle() const
{
    return u"%1年%2月"_qs.arg(m_shownYear).arg(m_shownMonth);
}

QList<MonthGridDay> DateTimeFieldModel::grid() const
{
    return monthGrid(m_shownYear, m_shownMonth, m_today, m_picked);
}

QVariantList DateTimeFieldModel::days() const
{
    QVariantList days;
    for (const MonthGridDay &day : grid())
        days.append(QVariant::fromValue(day));
    return days;
}

int DateTimeFieldModel::firstYear()
{
    return earliestYear;
}

int DateTimeFieldModel::lastYear()
{
    return latestYear;
}

bool DateTimeFieldModel::canShowPreviousMonth() const
{
    return m_shownYear > earliestYear || m_shownMonth > 1;
}

bool DateTimeFieldModel::canShowNextMonth() const
{
    return m_shownYear < latestYear || m_shownMonth < 12;
}

void DateTimeFieldModel::showPreviousMonth()
{
    if (!canShowPreviousMonth())
        return;
    // Counting from day 1, which every month has, lets addMonths() carry the year: 2026-01 goes
    // back to 2025-12.
    const QDate shown = QDate(m_shownYear, m_shownMonth, 1).addMonths(-1);
    m_shownYear = shown.year();
    m_shownMonth = shown.month();
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::showNextMonth()
{
    if (!canShowNextMonth())
        return;
    const QDate shown = QDate(m_shownYear, m_shownMonth, 1).addMonths(1);
    m_shownYear = shown.year();
    m_shownMonth = shown.month();
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::showMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return;
    year = std::clamp(year, earliestYear, latestYear);
    if (year == m_shownYear && month == m_shownMonth)
        return;
    m_shownYear = year;
    m_shownMonth = month;
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::pickDay(int index)
{
    // The same grid that days() gives for the month on show, so the index is a position in that
    // list.
    const QList<MonthGridDay> cells = grid();
    if (index < 0 || index >= cells.size())
        return;
    pick(cells.at(index).date());
}

void DateTimeFieldModel::movePickedDay(int days)
{
    pick(m_picked.addDays(days));
}

void DateTimeFieldModel::pick(QDate day)
{
    // A day out of range leaves the pick and the month as they are: one day on from 9999-12-31
    // changes nothing.
    if (!inYearRange(day))
        return;
    m_picked = day;
    m_shownYear = day.year();
    m_shownMonth = day.month();
    // Sent even for the day already picked, since its month may have been off show.
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::setHour(int hour)
{
    hour = std::clamp(hour, 0, 23);
    if (m_hour == hour)
        return;
    m_hour = hour;
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::setMinute(int minute)
{
    minute = std::clamp(minute, 0, 59);
    if (m_minute == minute)
        return;
    m_minute = minute;
    Q_EMIT draftChanged();
}

void DateTimeFieldModel::turnHour(int rows)
{
    // Wrapped first because setHour() clamps: 23 and one row more gives 0 here, where the setter
    // alone would stay at 23. The day is not carried.
    setHour(wrapped(m_hour + rows, 24));
}

void DateTimeFieldModel::turnMinute(int rows)
{
    setMinute(wrapped(m_minute + rows, 60));
}

QDateTime DateTimeFieldModel::dateTime() const
{
    // Compared by value, so turning 10:30 to 10:31 and back still gives the opened 10:30:45.123;
    // any other draft is built anew without seconds.
    if (m_opened.isValid() && m_picked == m_openedDay && m_hour == m_openedHour && m_minute == m_openedMinute)
        return m_opened;
    return m_calendar.instant(m_picked, QTime(m_hour, m_minute));
}

QVariant DateTimeFieldModel::picked() const
{
    return m_dayOnly ? QVariant(day()) : QVariant(dateTime());
}

} // namespace lumora
