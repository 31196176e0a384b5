#include "tasks/QuickEntryParser.h"

#include "tasks/QuickEntryMatching.h"
#include "util/DateUtils.h"

namespace lumora {

namespace {

using namespace quickentry;

// The instant of a local day at hour:minute:00; none when the hour is not 0 to 23 or the minute not 0
// to 59. The calendar settles daylight-saving gaps (the first time after) and repeats (the earlier).
std::optional<QDateTime> atClockTime(QDate day, int hour, int minute, const Calendar &calendar)
{
    const QTime clockTime(hour, minute);
    if (!clockTime.isValid())
        return std::nullopt;
    const QDateTime instant = calendar.instant(day, clockTime);
    return instant.isValid() ? std::optional(instant) : std::nullopt;
}

int daysAhead(QStringView dayWord)
{
    if (dayWord == u"明天")
        return 1;
    if (dayWord == u"后天")
        return 2;
    return 0;
}

// 0 for Sunday up to 6 for Saturday, as `QDate::dayOfWeek() % 7` numbers them.
int weekdayIndex(std::optional<QStringView> word)
{
    static constexpr char16_t names[] = u"日一二三四五六";
    if (!word || word->size() != 1)
        return 0;
    for (int i = 1; i < 7; ++i)
        if (word->front() == QChar(names[i]))
            return i;
    return 0; // 日, 天
}

void applyPeriod(std::optional<QStringView> period, int &hour)
{
    if (!period)
        return;
    if ((period->contains(u"下午") || period->contains(u"晚上")) && hour <= 11)
        hour += 12;
    if ((period->contains(u"上午") || period->contains(u"早上")) && hour == 12)
        hour = 0;
}

// The next such weekday after today, never today itself.
QDate nextWeekday(QDate today, std::optional<QStringView> word)
{
    const int difference = weekdayIndex(word) - today.dayOfWeek() % 7;
    return today.addDays(difference > 0 ? difference : difference + 7);
}

// Cuts the whole match out of the working text and trims what is left.
void cut(QString &text, const QRegularExpressionMatch &match)
{
    text = replacingFirst(match, text).trimmed();
}

// A month and day without a year: this year's, or next year's once the day has passed (by date, so a
// date of today stays today). Out-of-range numbers are no date at all.
std::optional<QDateTime> upcomingMonthDay(const QRegularExpressionMatch &match, QDate today, const Calendar &calendar)
{
    const int month = readNumber(group(match, 1));
    const int day = readNumber(group(match, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const bool passed = month < today.month() || (month == today.month() && day < today.day());
    return DateUtils::date(today.year() + (passed ? 1 : 0), month, day, 9, 0, calendar);
}

// The first clock-time phrase of the text, as hour and minute.
struct ClockTime {
    QRegularExpressionMatch match;
    int hour = 0;
    int minute = 0;
};

std::optional<ClockTime> findClockTime(const QString &text)
{
    static const Pattern colon(wordStart() + u"(\\d{1,2}):(\\d{2})"_qs + wordEnd(), u':');
    static const Pattern amPm(wordStart() + u"(\\d{1,2})(am|pm)"_qs + wordEnd(), u'm', true);
    // "(上午|早上|下午|晚上)?\s*(\d{1,2})…" with the blanks read only from the start of their run: a
    // match never starts inside a run (it would also match one blank earlier), so the leftmost match is
    // the same, found in linear rather than quadratic time on long runs of blanks.
    static const Pattern chinese(u"(?:(上午|早上|下午|晚上)|(?<!\\s))\\s*(\\d{1,2})\\s*点(?:(\\d{1,2})\\s*分?)?"_qs,
                                 u'点');

    if (std::optional<QRegularExpressionMatch> match = colon.firstMatch(text)) {
        const int hour = readNumber(group(*match, 1));
        const int minute = readNumber(group(*match, 2));
        return ClockTime{std::move(*match), hour, minute};
    }
    if (std::optional<QRegularExpressionMatch> match = amPm.firstMatch(text)) {
        int hour = readNumber(group(*match, 1));
        if (match->capturedView(2).compare(u"pm", Qt::CaseInsensitive) == 0) {
            if (hour <= 11)
                hour += 12;
        } else if (hour == 12) {
            hour = 0;
        }
        return ClockTime{std::move(*match), hour, 0};
    }
    if (std::optional<QRegularExpressionMatch> match = chinese.firstMatch(text)) {
        int hour = readNumber(group(*match, 2));
        applyPeriod(group(*match, 1), hour);
        const int minute = readNumber(group(*match, 3));
        return ClockTime{std::move(*match), hour, minute};
    }
    return std::nullopt;
}

} // namespace

DateParseResult QuickEntryParser::parseDate(const QString &text, const QDateTime &now, const Calendar &calendar)
{
    static const Pattern atDate(u"@(\\d{1,2})[/\\-.](\\d{1,2})"_qs, u'@');
    static const Pattern chineseMonthDay(u"(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*[日号]?"_qs, u'月');
    static const Pattern numericMonthDay(wordStart() + u"(\\d{1,2})[/\\-](\\d{1,2})"_qs + wordEnd());
    static const Pattern eveningAtStart(u"^(今晚|晚上)\\s*"_qs, u'晚');
    static const Pattern eveningAtEnd(u"\\s*(今晚|晚上)\\s*$"_qs, u'晚');
    static const Pattern eveningWord(u"(今晚|晚上)"_qs, u'晚');
    // "\s*(上午|早上|下午|晚上)?\s*" written so that a long run of blanks is not split between the two
    // \s* in every possible way: the same matches in linear time.
    static const Pattern dayAndHour(
        u"(明天|后天|今天)\\s*(?:(上午|早上|下午|晚上)\\s*)?(\\d{1,2})\\s*点(\\d{1,2})?\\s*(分)?"_qs, u'点');
    static const Pattern nextWeekWeekday(u"下周\\s*(一|二|三|四|五|六|日|天)"_qs, u'周');
    static const Pattern weekdayAtStart(u"^(周|星期)\\s*(一|二|三|四|五|六|日|天)"_qs);
    static const Pattern dayWord(u"(?<![A-Za-z0-9_])(明天|后天|今天)(?![A-Za-z0-9_])"_qs, u'天');

    // Reading the local day costs a time-zone lookup; most lines name no date at all.
    std::optional<QDate> localToday;
    const auto today = [&] {
        if (!localToday)
            localToday = calendar.day(now);
        return *localToday;
    };
    QString working = text;
    std::optional<QDateTime> when;
    bool clockTimeSet = false;

    // An at-date is always read, and rolls into next year once its 18:00 has passed.
    if (const std::optional<QRegularExpressionMatch> match = atDate.firstMatch(working)) {
        const int month = readNumber(group(*match, 1));
        const int day = readNumber(group(*match, 2));
        when = DateUtils::date(today().year(), month, day, 18, 0, calendar);
        if (*when < now)
            when = DateUtils::date(today().year() + 1, month, day, 18, 0, calendar);
        cut(working, *match);
    }

    for (const Pattern *monthDay : {&chineseMonthDay, &numericMonthDay}) {
        if (when)
            break;
        if (const std::optional<QRegularExpressionMatch> match = monthDay->firstMatch(working)) {
            if (const std::optional<QDateTime> date = upcomingMonthDay(*match, today(), calendar)) {
                when = date;
                cut(working, *match);
            }
        }
    }

    // The evening cuts the first evening word anywhere, which need not be the one that matched.
    if (!when && (eveningAtStart.firstMatch(working) || eveningAtEnd.firstMatch(working))) {
        when = DateUtils::date(today().year(), today().month(), today().day(), 20, 0, calendar);
        working = removingFirst(eveningWord, working).trimmed();
        clockTimeSet = true;
    }

    // A day word with an hour overrides any date found so far.
    if (const std::optional<QRegularExpressionMatch> match = dayAndHour.firstMatch(working)) {
        int hour = readNumber(group(*match, 3));
        applyPeriod(group(*match, 2), hour);
        const int minute = readNumber(group(*match, 4));
        when = atClockTime(today().addDays(daysAhead(match->capturedView(1))), hour, minute, calendar);
        cut(working, *match);
        clockTimeSet = true;
    }

    if (!when) {
        if (const std::optional<QRegularExpressionMatch> match = nextWeekWeekday.firstMatch(working)) {
            when = atClockTime(nextWeekday(today(), group(*match, 1)), 9, 0, calendar);
            cut(working, *match);
        }
    }
    if (!when) {
        if (const std::optional<QRegularExpressionMatch> match = weekdayAtStart.firstMatch(working)) {
            when = atClockTime(nextWeekday(today(), group(*match, 2)), 9, 0, calendar);
            cut(working, *match);
        }
    }
    if (!when) {
        if (const std::optional<QRegularExpressionMatch> match = dayWord.firstMatch(working)) {
            when = atClockTime(today().addDays(daysAhead(match->capturedView(1))), 9, 0, calendar);
            cut(working, *match);
        }
    }

    // A bare clock time refines the date found (or today); one that cannot be set leaves the date as it
    // was, or `now` itself.
    if (!clockTimeSet) {
        if (const std::optional<ClockTime> clock = findClockTime(working)) {
            const QDateTime base = when.value_or(now);
            when = atClockTime(calendar.day(base), clock->hour, clock->minute, calendar).value_or(base);
            cut(working, clock->match);
        }
    }

    return DateParseResult{working, when, std::nullopt};
}

} // namespace lumora
