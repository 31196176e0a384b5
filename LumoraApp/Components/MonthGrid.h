#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One cell of a month's day grid.
class MonthGridDay {
    Q_GADGET
    QML_VALUE_TYPE(monthGridDay)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool inMonth READ inMonth CONSTANT)
    Q_PROPERTY(bool today READ today CONSTANT)
    Q_PROPERTY(bool picked READ picked CONSTANT)

public:
    MonthGridDay() = default;
    MonthGridDay(QDate date, bool inMonth, bool today, bool picked)
        : m_date(date), m_inMonth(inMonth), m_today(today), m_picked(picked)
    {
    }

    QDate date() const { return m_date; }
    // The day of the month, without a leading zero.
    QString text() const { return QString::number(m_date.day()); }
    // Cells of the weeks around the month belong to the month before or after.
    bool inMonth() const { return m_inMonth; }
    bool today() const { return m_today; }
    bool picked() const { return m_picked; }

    bool operator==(const MonthGridDay &) const = default;

private:
    QDate m_date;
    bool m_inMonth = false;
    bool m_today = false;
    bool m_picked = false;
};

// Weeks run Monday to Sunday, as Chinese calendars print them.
QStringList monthGridWeekdayLabels();

// The six weeks shown for a month, 42 cells: from the Monday on or before the month's first day,
// so that every month fits and the grid keeps one height from month to month. Empty for a month
// that does not exist.
QList<MonthGridDay> monthGrid(int year, int month, QDate today, QDate picked);

} // namespace lumora
