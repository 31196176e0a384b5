// Feeds arbitrary lines to the quick-entry parser. The first byte chooses how the rest is read (UTF-8,
// or raw UTF-16 code units so that lone surrogates reach the parser too) and the zone; the second
// moves the reference time by whole days, across daylight-saving changes.
#include "tasks/QuickEntryParser.h"

#include <QString>
#include <QTimeZone>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace lumora;

namespace {

const Calendar &calendarFor(std::uint8_t choice)
{
    static const std::array<Calendar, 4> calendars = {
        Calendar(QTimeZone("Asia/Shanghai")), Calendar(QTimeZone("America/New_York")),
        Calendar(QTimeZone("Australia/Lord_Howe")), Calendar(QTimeZone::utc())};
    return calendars[choice % calendars.size()];
}

QString lineFrom(const std::uint8_t *data, std::size_t size, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString line(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(line.data(), data, (size / 2) * sizeof(char16_t));
    return line;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Calendar &calendar = calendarFor(data[0] >> 1);
    const QDateTime now = calendar.instant(QDate(2026, 12, 17).addDays(data[1] * 3), QTime(10, 30));
    const QString line = lineFrom(data + 2, size - 2, data[0] & 1);

    const QuickEntryResult result = QuickEntryParser::parse(line, now, calendar);

    check(result.title.size() <= line.size());
    check(!result.title.startsWith(u' ') && !result.title.endsWith(u' ') && !result.title.contains(u"  "));
    check(!result.deadline);
    check(!result.when || result.when->isValid());
    check(!result.quadrant || (result.importance && result.urgency));
    for (const QString &tag : result.tags)
        check(!tag.isEmpty());
    return 0;
}
