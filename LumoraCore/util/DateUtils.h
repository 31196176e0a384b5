#pragma once

#include "util/Calendar.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// Every date travels as text: timestamps in ISO 8601, calendar days as day keys "yyyy-MM-dd", months
// as month keys "yyyy-MM". These functions turn the texts into instants and back and make the short
// Chinese date labels of the screens. "Local" always means the device's time zone below; the texts
// are locale-independent (ASCII digits, whatever the machine's locale).
//
// The functions keep no state besides the device's time zone and may be called from any thread.
namespace lumora::DateUtils {

// The device's time zone, in which day keys, clock times, labels and day tests are read. It starts as
// the system's zone; setting an invalid zone goes back to the system's zone.
void setDeviceTimeZone(const QTimeZone &zone);
QTimeZone deviceTimeZone();
// The device's current calendar: Gregorian, in the device's time zone.
Calendar currentCalendar();

// "2026-12-17T02:30:00.000Z": UTC, milliseconds, "Z". The empty text for an invalid instant.
QString toISO(const QDateTime &date);
// "2026-12-17T02:30:00Z": UTC, to the whole second (the fraction dropped), as the snapshot file
// writes its own times.
QString toISOWholeSeconds(const QDateTime &date);

// Reads, in this order: a timestamp with a fraction of seconds (one or more digits, kept to the
// millisecond, further digits dropped) and "Z" or an offset "+hh:mm"/"-hh:mm"; the same without the
// fraction; a local date-time with exactly six fraction digits and no zone, read in the device's
// zone. Anything else, a bare day key included, gives nothing. The parts must be ASCII digits of the
// stated widths, "T" and "Z" upper case, and the date and time must exist.
std::optional<QDateTime> parseISO(const std::optional<QString> &text);
// The snapshot file's form: a timestamp with "Z" or an offset and without a fraction of seconds.
std::optional<QDateTime> parseISOWholeSeconds(const std::optional<QString> &text);

// The start of the day named by the text's first ten characters, which must be a day key, in the
// calendar's zone; nothing for an absent or empty text or one that does not start with a day key.
std::optional<QDateTime> parseDay(const std::optional<QString> &text, const Calendar &calendar = currentCalendar());
// The start of the day of a day key or a timestamp. The day written in the text counts, whatever
// time and zone follow it.
std::optional<QDateTime> startOfDay(const std::optional<QString> &text);

// The day key "yyyy-MM-dd" of an instant's day in the calendar's zone.
QString dayKey(const QDateTime &date, const Calendar &calendar = currentCalendar());
// The local day key of `now` and the local clock time "HH:mm" of an instant.
QString todayKey(const QDateTime &now = QDateTime::currentDateTime());
QString time(const QDateTime &date);

// "12/17 10:30": local month and day without leading zeros, a blank and the clock time; the empty
// text when the text is not a timestamp.
QString fmtDate(const std::optional<QString> &text);
// "今天", "明天", "昨天" when the timestamp falls on the local day of `now`, the day after or the day
// before, else month "/" day as in fmtDate; the empty text when the text is not a timestamp.
QString fmtDateShort(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());
// "周日" … "周六" for the local weekday of the timestamp; the empty text when it is not one. `now` does
// not affect the result.
QString weekdayName(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());

// Whether the timestamp falls on the local day of `now`, the day after, the day before; false when the
// text is not a timestamp.
bool isToday(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());
bool isTomorrow(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());
bool isYesterday(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());
// Whether the timestamp lies strictly before `now`, as instants (not days).
bool isOverdue(const std::optional<QString> &text, const QDateTime &now = QDateTime::currentDateTime());
// Local calendar days from the day of `now` to the day of the timestamp: 0 today, 1 tomorrow, -1
// yesterday; nothing when the text is not a timestamp.
std::optional<qint64> daysUntil(const std::optional<QString> &text,
                                const QDateTime &now = QDateTime::currentDateTime());

// Calendar arithmetic keeping the local clock time; days and months carry into months and years
// (31 January plus one month is the last day of February). The date comes back unchanged when the
// result cannot be formed.
QDateTime addDays(const QDateTime &date, qint64 days, const Calendar &calendar = currentCalendar());
QDateTime addMonths(const QDateTime &date, int months, const Calendar &calendar = currentCalendar());

// "%04d-%02d" of the local year and month of an instant.
QString monthKey(const QDateTime &date);
// The first seven characters of a day key or a timestamp (the whole text when shorter).
QString monthKey(const QString &text);

// The instant of a local date and clock time (seconds 0) in the calendar's zone, read leniently:
// values outside their range roll over (month 13 is January of the next year, day 30 of February is
// 1 or 2 March, day 0 the last day of the month before, hour 24 the next day's midnight). The current
// time when no such date exists.
QDateTime date(int year, int month, int day, int hour, int minute, const Calendar &calendar = currentCalendar());

// The local weekday of an instant: 0 for Sunday to 6 for Saturday.
int lmWeekday(const QDateTime &date);

} // namespace lumora::DateUtils
