#pragma once

#include "Components/MonthGrid.h"
#include "util/Calendar.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What LMDateTimeField shows and what its popup holds while the user picks: the label of the
// field's value, and a draft of a day (and, unless `dayOnly`, an hour and a minute) that becomes a
// value only when the user confirms. Times are read and made in the device's current calendar, so
// a clock time a daylight-saving change skips stands for the first existing time after it.
class DateTimeFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dayOnly READ dayOnly WRITE setDayOnly NOTIFY dayOnlyChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels CONSTANT)
    Q_PROPERTY(QStringList hourLabels READ hourLabels CONSTANT)
    Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY draftChanged)
    Q_PROPERTY(int shownYear READ shownYear NOTIFY draftChanged)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY draftChanged)
    Q_PROPERTY(int firstYear READ firstYear CONSTANT)
    Q_PROPERTY(int lastYear READ lastYear CONSTANT)
    Q_PROPERTY(QVariantList days READ days NOTIFY draftChanged)
    Q_PROPERTY(bool canShowPreviousMonth READ canShowPreviousMonth NOTIFY draftChanged)
    Q_PROPERTY(bool canShowNextMonth READ canShowNextMonth NOTIFY draftChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY draftChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY draftChanged)
    Q_PROPERTY(QVariant picked READ picked NOTIFY draftChanged)

public:
    explicit DateTimeFieldModel(QObject *parent = nullptr);

    bool dayOnly() const { return m_dayOnly; }
    void setDayOnly(bool dayOnly);

    // The field's value as QML holds it: a QDateTime, or with `dayOnly` a QDate, or nothing. A QDate
    // crosses JavaScript as a Date at midnight UTC of that day and is read back so.
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    // The value as the field shows it.
    QString label() const;
    // Starts a draft from the value.
    Q_INVOKABLE void open();

    // "12/17 10:30" for a date-time, the empty text for none.
    QString dateTimeLabel(const QDateTime &value) const;
    // "2026年12月17日" for a day, the empty text for none.
    QString dayLabel(QDate value) const;

    // Start a draft from the field's value; a value that is not set starts from `now`.
    void openOnDateTime(const QDateTime &value, const QDateTime &now = QDateTime::currentDateTime());
    void openOnDay(QDate value, const QDateTime &now = QDateTime::currentDateTime());

    QStringList weekdayLabels() const { return monthGridWeekdayLabels(); }
    QStringList hourLabels() const;
    QStringList minuteLabels() const;

    // The month on show: "2026年12月", and its six weeks.
    int shownYear() const { return m_shownYear; }
    int shownMonth() const { return m_shownMonth; }
    QString monthTitle() const;
    QList<MonthGridDay> grid() const;
    QVariantList days() const;
    // Years run from 1 to 9999, the years a four-digit timestamp can write.
    static int firstYear();
    static int lastYear();
    bool canShowPreviousMonth() const;
    bool canShowNextMonth() const;
    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    // Brings a month of any year on show at once, as the year choice does; the pick stays. A year
    // out of range is taken as the nearest one, a month out of 1–12 is ignored.
    Q_INVOKABLE void showMonth(int year, int month);

    // Picks the day of a cell of the grid; a day of the weeks around the month brings its month on
    // show.
    Q_INVOKABLE void pickDay(int index);
    // Moves the picked day by a number of days, as the arrow keys do, and shows its month.
    Q_INVOKABLE void movePickedDay(int days);
    QDate pickedDay() const { return m_picked; }

    // Kept within 0–23 and 0–59.
    int hour() const { return m_hour; }
    void setHour(int hour);
    int minute() const { return m_minute; }
    void setMinute(int minute);
    // Turns the hour or the minute on by a number of rows, as the mouse wheel turns its tumbler: past
    // 23 (59) it comes round to 0, and back the other way.
    Q_INVOKABLE void turnHour(int rows);
    Q_INVOKABLE void turnMinute(int rows);

    // The draft as a value: the picked day at the picked hour and minute, seconds 0; the opened
    // value itself, to the millisecond, when the user changed none of the three.
    QDateTime dateTime() const;
    // The picked day.
    QDate day() const { return m_picked; }
    // dateTime(), or with `dayOnly` day(), for the field to report.
    QVariant picked() const;

Q_SIGNALS:
    void dayOnlyChanged();
    void valueChanged();
    void labelChanged();
    void draftChanged();

private:
    void pick(QDate day);

    bool m_dayOnly = false;
    QVariant m_value;
    Calendar m_calendar;
    QDateTime m_opened;
    QDate m_openedDay;
    int m_openedHour = 0;
    int m_openedMinute = 0;
    QDate m_today;
    int m_shownYear = 0;
    int m_shownMonth = 0;
    QDate m_picked;
    int m_hour = 0;
    int m_minute = 0;
};

} // namespace lumora
