#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <utility>

namespace lumora {

// The Gregorian calendar read in one time zone: the local day and clock time of an instant, and the
// instant of a local day and clock time. Where a daylight-saving change skips a clock time, the first
// existing time after the gap stands for it; where it repeats one, the earlier instant is taken.
// A value type, cheap to copy and safe to read from several threads at once.
class Calendar {
public:
    explicit Calendar(QTimeZone zone) : m_zone(std::move(zone)) {}

    const QTimeZone &timeZone() const { return m_zone; }

    // The local calendar day and clock time of an instant (invalid for an invalid instant).
    QDate day(const QDateTime &instant) const;
    QTime clockTime(const QDateTime &instant) const;
    // The local weekday of an instant: 0 for Sunday to 6 for Saturday.
    int weekday(const QDateTime &instant) const;

    // The instant at which the local clock of this zone shows the given day and time; invalid when
    // either is invalid.
    QDateTime instant(QDate day, QTime clockTime) const;
    // The first instant of a local day (later than midnight where midnight itself is skipped).
    QDateTime startOfDay(QDate day) const { return instant(day, QTime(0, 0)); }

    bool operator==(const Calendar &) const = default;

private:
    QTimeZone m_zone;
};

} // namespace lumora
