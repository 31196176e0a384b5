/*
 * Reads and writes timestamp and day texts, and does day and month arithmetic in the device's zone
 * or in a calendar the caller passes. Reading goes through readStamp() or readDayKey(), which
 * check fixed positions; instantOf() or a Calendar then makes the instant. The display and
 * day-comparing helpers build on parseISO() and answer with an empty text, false or nullopt when a
 * text does not read. The one piece of mutable shared state is the device zone behind a mutex.
 * Each currentCalendar() call copies it anew, so a function calling it twice can see two zones if
 * setDeviceTimeZone() runs in between.
 */
#include "util/DateUtils.h"

#include <QStringView>

#include <array>
#include <limits>
#include <mutex>

namespace lumora::DateUtils {

namespace {

struct DeviceZone {
    std::mutex mutex;
    // Read once, on first use; a later change of the system's zone takes effect here only through
    // setDeviceTimeZone().
    QTimeZone zone = QTimeZone::systemTimeZone();
};

DeviceZone &deviceZone()
{
    static DeviceZone instance;
    return instance;
}

// Indexed by Calendar::weekday(), which counts from 0 for Sunday to 6 for Saturday.
constexpr std::array<QStringView, 7> weekdayNames = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};

// The value of a run of ASCII digits, or -1 when any character is not one.
int asciiNumber(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        // An explicit range, because QChar::isDigit() also accepts the digits of other scripts.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A day key "yyyy-MM-dd" of ASCII digits naming a day that exists.
std::optional<QDate> readDayKey(QStringView key)
{
    // The length is tested first, so the fixed positions read here and below exist.
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-')
        return std::nullopt;
    const int year = asciiNumber(key.sliced(0, 4));
    const int month = asciiNumber(key.sliced(5, 2));
    const int day = asciiNumber(key.sliced(8, 2));
    // QDate counts years before 1 as BC, so a rejected year (-1) must not reach it.
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// A timestamp as written: "yyyy-MM-ddTHH:mm:ss", then optionally "." and one or more digits, then
// optionally "Z" or "+hh:mm"/"-hh:mm", and nothing else.
struct Stamp {
    QDate day;
    QTime time;
    // Counts every digit written, those past the third included: parseISO() tests for exactly six,
    // parseISOWholeSeconds() for none.
    int fractionDigits = 0;
    // Seconds east of UTC. Absent when the text names no zone, which is not the same as 0, the
    // value for "Z".
    std::optional<int> offsetSeconds;
};

std::optional<Stamp> readStamp(QStringView text)
{
    constexpr qsizetype wholeSecondsLength = 19; // 2026-12-17T02:30:00
    if (text.size() < wholeSecondsLength || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const std::optional<QDate> date = readDayKey(text.first(10));
    const int hour = asciiNumber(text.sliced(11, 2));
    const int minute = asciiNumber(text.sliced(14, 2));
    const int second = asciiNumber(text.sliced(17, 2));
    // QTime::isValid also turns down the -1 that asciiNumber() gives for a non-digit, as well as
    // hour 24 and second 60.
    if (!date || !QTime::isValid(hour, minute, second))
        return std::nullopt;

    Stamp stamp;
    qsizetype at = wholeSecondsLength;
    int millisecond = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            // Digits past the millisecond are dropped rather than rounded, so a time never moves
            // into the next second.
            constexpr std::array<int, 3> millisecondsPerDigit = {100, 10, 1};
            // ".5" gives 500 and ".1239" gives 100 + 20 + 3 = 123, the 9 being counted but not
            // added.
            if (stamp.fractionDigits < 3)
                millisecond += (text[at].unicode() - u'0') * millisecondsPerDigit[stamp.fractionDigits];
            ++stamp.fractionDigits;
            ++at;
        }
        if (stamp.fractionDigits == 0)
            return std::nullopt;
    }
    stamp.day = *date;
    stamp.time = QTime(hour, minute, second, millisecond);

    const QStringView zone = text.sliced(at);
    if (zone == u"Z") {
        stamp.offsetSeconds = 0;
    } else if (zone.size() == 6 && (zone[0] == u'+' || zone[0] == u'-') && zone[3] == u':') {
        const int hours = asciiNumber(zone.sliced(1, 2));
        const int minutes = asciiNumber(zone.sliced(4, 2));
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "+08:00" gives 28800, "-05:30" gives -19800.
        stamp.offsetSeconds = (zone[0] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    } else if (!zone.isEmpty()) {
        return std::nullopt;
    }
    return stamp;
}

// The stamp must carry an offset, as it is dereferenced without a test; both callers check first.
QDateTime instantOf(const Stamp &stamp)
{
    // The clock reading is taken as if it were UTC and the offset then subtracted: 10:30 at +08:00
    // becomes 02:30 UTC.
    const qint64 clockReading = QDateTime(stamp.day, stamp.time, Qt::UTC).toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(clockReading - qint64(*stamp.offsetSeconds) * 1000, Qt::UTC);
}

QString utcText(const QDateTime &date, bool withMilliseconds)
{
    if (!date.isValid())
        return {};
    const QDateTime utc = date.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    const QString wholeSeconds = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(),
                                                   t.hour(), t.minute(), t.second());
    if (withMilliseconds)
        return wholeSeconds % QString::asprintf(".%03dZ", t.msec());
    return wholeSeconds % u'Z';
}

// The local day of a timestamp text.
std::optional<QDate> localDay(const std::optional<QString> &text)
{
    const std::optional<QDateTime> instant = parseISO(text);
    if (!instant)
        return std::nullopt;
    return currentCalendar().day(*instant);
}

QString monthSlashDay(QDate day)
{
    return QString::number(day.month()) % u'/' % QString::number(day.day());
}

} // namespace

void setDeviceTimeZone(const QTimeZone &zone)
{
    DeviceZone &device = deviceZone();
    const std::lock_guard lock(device.mutex);
    // An invalid zone works as a reset to the system's.
    device.zone = zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

QTimeZone deviceTimeZone()
{
    DeviceZone &device = deviceZone();
    const std::lock_guard lock(device.mutex);
    return device.zone;
}

Calendar currentCalendar()
{
    return Calendar(deviceTimeZone());
}

QString toISO(const QDateTime &date)
{
    return utcText(date, true);
}

QString toISOWholeSeconds(const QDateTime &date)
{
    return utcText(date, false);
}

// A written offset settles the instant by itself; the device zone matters only for the form
// without one. "2026-12-17T10:30:00.123456" is read as local time, while the same text with three
// digits or no fraction gives nothing.
std::optional<QDateTime> parseISO(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const std::optional<Stamp> stamp = readStamp(*text);
    if (!stamp)
        return std::nullopt;
    if (stamp->offsetSeconds)
        return instantOf(*stamp);
    // Without a zone only the six-digit local form is a timestamp.
    if (stamp->fractionDigits == 6)
        return currentCalendar().instant(stamp->day, stamp->time);
    return std::nullopt;
}

std::optional<QDateTime> parseISOWholeSeconds(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const std::optional<Stamp> stamp = readStamp(*text);
    // Even a zero fraction is refused: "10:30:00.000Z" at the end of a text reads in parseISO()
    // but not here.
    if (!stamp || !stamp->offsetSeconds || stamp->fractionDigits != 0)
        return std::nullopt;
    return instantOf(*stamp);
}

std::optional<QDateTime> parseDay(const std::optional<QString> &text, const Calendar &calendar)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Whatever follows the tenth character is ignored, and the day is the one written, not the
    // local one: "2026-12-16T18:00:00Z" gives the start of the 16th, although at UTC+8 that
    // instant falls on the 17th. A shorter text fails the length test in readDayKey().
    const std::optional<QDate> day = readDayKey(QStringView(*text).left(10));
    if (!day)
        return std::nullopt;
    return calendar.startOfDay(*day);
}

std::optional<QDateTime> startOfDay(const std::optional<QString> &text)
{
    // Every form parseISO reads starts with its day key, so the day key alone decides.
    return parseDay(text);
}

QString dayKey(const QDateTime &date, const Calendar &calendar)
{
    const QDate day = calendar.day(date);
    if (!day.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

QString todayKey(const QDateTime &now)
{
    return dayKey(now);
}

QString time(const QDateTime &date)
{
    const QTime clock = currentCalendar().clockTime(date);
    if (!clock.isValid())
        return {};
    return QString::asprintf("%02d:%02d", clock.hour(), clock.minute());
}

QString fmtDate(const std::optional<QString> &text)
{
    const std::optional<QDateTime> instant = parseISO(text);
    if (!instant)
        return {};
    // Month and day are not padded but the clock is: 7 December, 09:05 prints as "12/7 09:05".
    return monthSlashDay(currentCalendar().day(*instant)) % u' ' % time(*instant);
}

QString fmtDateShort(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDate> day = localDay(text);
    if (!day)
        return {};
    // An invalid now gives an invalid today, which equals no readable day, so the text falls
    // through to month and day.
    const QDate today = currentCalendar().day(now);
    if (*day == today)
        return u"今天"_qs;
    if (*day == today.addDays(1))
        return u"明天"_qs;
    if (*day == today.addDays(-1))
        return u"昨天"_qs;
    return monthSlashDay(*day);
}

QString weekdayName(const std::optional<QString> &text, const QDateTime &)
{
    const std::optional<QDateTime> instant = parseISO(text);
    if (!instant)
        return {};
    return weekdayNames[currentCalendar().weekday(*instant)].toString();
}

bool isToday(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDate> day = localDay(text);
    return day && *day == currentCalendar().day(now);
}

bool isTomorrow(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDate> day = localDay(text);
    // Calendar days are compared, not hours: at 23:50 a time twenty minutes ahead is already
    // tomorrow.
    return day && *day == currentCalendar().day(now).addDays(1);
}

bool isYesterday(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDate> day = localDay(text);
    return day && *day == currentCalendar().day(now).addDays(-1);
}

bool isOverdue(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDateTime> instant = parseISO(text);
    // Compares instants, not days, so a time earlier today is overdue, while one equal to now is
    // not.
    return instant && *instant < now;
}

std::optional<qint64> daysUntil(const std::optional<QString> &text, const QDateTime &now)
{
    const std::optional<QDate> day = localDay(text);
    const QDate today = currentCalendar().day(now);
    if (!day || !today.isValid())
        return std::nullopt;
    // Whole calendar days, negative for the past: from the 17th to the 15th is -2.
    return today.daysTo(*day);
}

QDateTime addDays(const QDateTime &date, qint64 days, const Calendar &calendar)
{
    if (days == 0)
        return date;
    const QDate day = calendar.day(date);
    qint64 julianDay = 0;
    // The sum is checked because days may be as large as a qint64 holds; on overflow the date
    // comes back unchanged.
    if (!day.isValid() || qAddOverflow(day.toJulianDay(), days, &julianDay))
        return date;
    // Keeps the clock time rather than adding 24 hours per day, so a daylight-saving change in
    // between does not shift the hour.
    const QDateTime moved = calendar.instant(QDate::fromJulianDay(julianDay), calendar.clockTime(date));
    return moved.isValid() ? moved : date;
}

QDateTime addMonths(const QDateTime &date, int months, const Calendar &calendar)
{
    if (months == 0)
        return date;
    const QDate day = calendar.day(date);
    if (!day.isValid())
        return date;
    // QDate::addMonths falls back to the last day of a shorter month: 31 January plus one month is
    // 28 or 29 February, and going back a month then gives the 28th or 29th, not the 31st.
    const QDateTime moved = calendar.instant(day.addMonths(months), calendar.clockTime(date));
    return moved.isValid() ? moved : date;
}

QString monthKey(const QDateTime &date)
{
    const QDate day = currentCalendar().day(date);
    if (!day.isValid())
        return {};
    return QString::asprintf("%04d-%02d", day.year(), day.month());
}

QString monthKey(const QString &text)
{
    // Cuts the month as written, without checking it or converting zones. "2026-12-31T18:00:00Z"
    // gives "2026-12", while the overload for an instant gives "2027-01" at UTC+8.
    return text.left(7);
}

QDateTime date(int year, int month, int day, int hour, int minute, const Calendar &calendar)
{
    constexpr qint64 minutesPerDay = 24 * 60;
    const qint64 minuteOfDays = qint64(hour) * 60 + minute;
    // Floor division, so that a negative clock time borrows from the day before.
    const qint64 dayCarry =
        minuteOfDays >= 0 ? minuteOfDays / minutesPerDay : -((-minuteOfDays - 1) / minutesPerDay) - 1;
    // Ends up between 0 and 1439. For hour 0 and minute -30 the carry is -1 and this is 1410,
    // 23:30 on the day before; for hour 25 the carry is 1 and this is 60, 01:00 on the next day.
    const qint64 minuteOfDay = minuteOfDays - dayCarry * minutesPerDay;

    // For this one value, month - 1 below would overflow.
    if (month == std::numeric_limits<int>::min())
        return QDateTime::currentDateTime();
    // Months outside 1 to 12 run into neighbouring years: month 13 of 2026 is January 2027, month
    // 0 is December 2025.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    // Days run over in the same way, so day 0 is the last day of the month before.
    const QDate local = first.addDays(qint64(day) - 1 + dayCarry);
    const QDateTime result = calendar.instant(local, QTime(int(minuteOfDay / 60), int(minuteOfDay % 60)));
    // Parts that name no valid day, such as year 0, give the present moment instead of an invalid
    // instant.
    return result.isValid() ? result : QDateTime::currentDateTime();
}

int lmWeekday(const QDateTime &date)
{
    return currentCalendar().weekday(date);
}

} // namespace lumora::DateUtils
