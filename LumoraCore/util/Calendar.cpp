#include "util/Calendar.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace lumora {

namespace {

constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;

} // namespace

QDate Calendar::day(const QDateTime &instant) const
{
    return instant.isValid() ? instant.toTimeZone(m_zone).date() : QDate();
}

QTime Calendar::clockTime(const QDateTime &instant) const
{
    return instant.isValid() ? instant.toTimeZone(m_zone).time() : QTime();
}

int Calendar::weekday(const QDateTime &instant) const
{
    // QDate numbers Monday 1 to Sunday 7.
    return day(instant).dayOfWeek() % 7;
}

QDateTime Calendar::instant(QDate day, QTime clockTime) const
{
    if (!day.isValid() || !clockTime.isValid())
        return {};
    // Qt 6.4 answers a skipped clock time with an invalid QDateTime and a repeated one with the later
    // instant, so the offsets are worked out here. The local clock reading in milliseconds:
    const qint64 local = QDateTime(day, clockTime, Qt::UTC).toMSecsSinceEpoch();
    const auto offsetAt = [this](qint64 utc) {
        return qint64(m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC))) * 1000;
    };
    const auto localAt = [&](qint64 utc) { return utc + offsetAt(utc); };

    // The offsets in force a day either side cover any one transition near this clock reading; every
    // offset under which the reading maps back to itself gives a candidate, the earliest wins.
    const qint64 offsetBefore = offsetAt(local - msPerDay);
    const qint64 offsetAfter = offsetAt(local + msPerDay);
    // Nearly always no transition is that near, and one offset gives the one instant. Each lookup is
    // costly (Qt reads the zone's rule text anew for dates past its last listed transition), and the
    // quick-entry parser asks for instants on every keystroke.
    if (offsetBefore == offsetAfter && offsetAt(local - offsetBefore) == offsetBefore)
        return QDateTime::fromMSecsSinceEpoch(local - offsetBefore, m_zone);
    std::optional<qint64> earliest;
    for (const qint64 offset : {offsetBefore, offsetAt(local), offsetAfter}) {
        const qint64 candidate = local - offset;
        if (offsetAt(candidate) == offset && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    if (earliest)
        return QDateTime::fromMSecsSinceEpoch(*earliest, m_zone);

    // The clock skips this reading: find the first instant whose clock reads later, which is the
    // transition itself. The local reading only grows across a forward jump, so bisection finds it.
    qint64 below = local - std::max(offsetBefore, offsetAfter);
    qint64 atOrAbove = local - std::min(offsetBefore, offsetAfter);
    while (atOrAbove - below > 1) {
        const qint64 middle = below + (atOrAbove - below) / 2;
        (localAt(middle) >= local ? atOrAbove : below) = middle;
    }
    return QDateTime::fromMSecsSinceEpoch(atOrAbove, m_zone);
}

} // namespace lumora
