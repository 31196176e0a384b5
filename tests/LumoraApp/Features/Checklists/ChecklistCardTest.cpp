/*
 * Checks the texts that ChecklistCard::of derives from a checklist, and the arithmetic of the
 * progress bar. The card passes on the server's strings and numbers without parsing or limiting
 * them, whereas the bar clamps its share to between 0 and 1.
 */
#include "Features/Checklists/ChecklistCard.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Only the three optional fields vary. The counts and the progress are independent values, so a
// test can make them disagree.
ChecklistList list(std::optional<QString> destination, std::optional<QString> start, std::optional<QString> end)
{
    ChecklistList made;
    made.id = 3;
    made.name = u"巴黎 7 日游"_qs;
    made.scenario = u"travel"_qs;
    made.destination = std::move(destination);
    made.startDate = std::move(start);
    made.endDate = std::move(end);
    made.doneItems = 4;
    made.totalItems = 9;
    made.progress = 44;
    return made;
}

TEST(ChecklistCard, ShowsOnlyTheLinesThatHaveSomething)
{
    struct Case {
        std::optional<QString> destination, start, end;
        QString destinationLine, dateLine;
    };
    // The date line depends on the start: an end alone gives no line, and a start alone gives no
    // arrow. An empty string counts as missing. Text such as "下周" or markup passes through
    // unchanged.
    const QList<Case> cases{
        {u"巴黎"_qs, u"2026-05-01"_qs, u"2026-05-07"_qs, u"\U0001F4CD 巴黎"_qs,
         u"\U0001F4C5 2026-05-01 → 2026-05-07"_qs},
        {u""_qs, u"2026-05-01"_qs, std::nullopt, u""_qs, u"\U0001F4C5 2026-05-01"_qs},
        {std::nullopt, u"2026-05-01"_qs, u""_qs, u""_qs, u"\U0001F4C5 2026-05-01"_qs},
        {std::nullopt, std::nullopt, u"2026-05-07"_qs, u""_qs, u""_qs},
        {std::nullopt, u""_qs, u"2026-05-07"_qs, u""_qs, u""_qs},
        // Days are shown as the server stores them.
        {u"<b>巴黎</b>"_qs, u"2026-5-1T08:00"_qs, u"下周"_qs, u"\U0001F4CD <b>巴黎</b>"_qs,
         u"\U0001F4C5 2026-5-1T08:00 → 下周"_qs},
    };
    for (const Case &check : cases) {
        const ChecklistCard card = ChecklistCard::of(list(check.destination, check.start, check.end));
        EXPECT_EQ(card.destinationLine, check.destinationLine);
        EXPECT_EQ(card.dateLine, check.dateLine);
    }
}

TEST(ChecklistCard, CountsAndPercentAreTheServersNumbers)
{
    ChecklistList over = list(std::nullopt, std::nullopt, std::nullopt);
    over.progress = 120;
    over.doneItems = 12;
    over.totalItems = 10;
    const ChecklistCard card = ChecklistCard::of(over);
    EXPECT_EQ(card.icon, u"\u2708\uFE0F");
    EXPECT_EQ(card.name, u"巴黎 7 日游");
    EXPECT_EQ(card.countText, u"12/10");
    EXPECT_EQ(card.percentText, u"120%");
    // The counts still say 12 of 10, so "-5%" shows that the percentage is taken from progress and
    // not worked out from them.
    over.progress = -5;
    over.scenario.reset();
    EXPECT_EQ(ChecklistCard::of(over).percentText, u"-5%");
    EXPECT_EQ(ChecklistCard::of(over).icon, u"\u2728");
}

TEST(CLProgressBar, FillsItsShareClampedAndNeverLessThanAStub)
{
    struct Case {
        qint64 progress;
        double fraction;
        double width; // of a 200 pt track
    };
    // The width is the clamped share of the track, but at least 2: for 200, a progress of 50 gives
    // 100, 120 gives 200, and both 0 and -5 give 2.
    const QList<Case> cases{{0, 0, 2}, {1, 0.01, 2}, {50, 0.5, 100}, {100, 1, 200}, {120, 1, 200}, {-5, 0, 2}};
    for (const Case &check : cases) {
        EXPECT_DOUBLE_EQ(progressFraction(check.progress), check.fraction) << check.progress;
        EXPECT_DOUBLE_EQ(progressFillWidth(check.progress, 200), check.width) << check.progress;
    }
    // The minimum holds even for a track without width, where the share alone would be 0.
    EXPECT_DOUBLE_EQ(progressFillWidth(50, 0), 2);
}

} // namespace
