/*
 * Runs the built-in quick-entry cases against a shared, settable reference time and pins the exact
 * text of the mismatch reports. The first tests expect the untouched table to pass at that time.
 * The third moves the clock a day and expects only planned times to differ. The last feeds
 * hand-built results to the comparison, so its wording is tested without the parser.
 */
#include "tasks/conformance/QuickEntryConformance.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

const QuickEntryConformance::Case &caseFor(const QString &input)
{
    for (const QuickEntryConformance::Case &c : QuickEntryConformance::cases())
        if (c.input == input)
            return c;
    // GoogleTest reports the exception as a failure, so a mistyped input can't be compared with
    // some other case.
    throw std::out_of_range("no such case");
}

} // namespace

TEST(QuickEntryConformance, EveryBuiltInCasePasses)
{
    EXPECT_EQ(QuickEntryConformance::cases().size(), 44);
    EXPECT_EQ(QuickEntryConformance::verify(), QStringList());
}

TEST(QuickEntryConformance, ReferenceIsThursdayMorningInShanghai)
{
    EXPECT_EQ(QuickEntryConformance::calendar().timeZone().id(), QByteArray("Asia/Shanghai"));
    // 02:30 UTC is 10:30 in Shanghai, which is eight hours ahead.
    EXPECT_EQ(QuickEntryConformance::now(), QDateTime(QDate(2026, 12, 17), QTime(2, 30), Qt::UTC));
}

TEST(QuickEntryConformance, ADifferentDayReportsTheDayDependentCases)
{
    const QDateTime reference = QuickEntryConformance::now();
    QuickEntryConformance::setNow(reference.addDays(1));
    const QStringList lines = QuickEntryConformance::verify();
    // Restored before the checks because the reference time is shared with the other tests in this
    // process.
    QuickEntryConformance::setNow(reference);

    EXPECT_TRUE(lines.contains(u"[今天 买菜] when: 期望 2026-12-17T01:00:00.000Z 实际 2026-12-18T01:00:00.000Z"_qs));
    // Marks, paths and tags do not depend on the day.
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(u"] when: "_qs)) << line.toStdString();
}

TEST(QuickEntryConformance, MismatchesAreWrittenFieldByFieldInFixedWording)
{
    QuickEntryResult tookTheDayWord;
    tookTheDayWord.title = u"abc"_qs;
    tookTheDayWord.when = QDateTime(QDate(2026, 12, 17), QTime(1, 0), Qt::UTC);
    EXPECT_EQ(QuickEntryConformance::mismatches(caseFor(u"abc今天"_qs), tookTheDayWord),
              (QStringList{u"[abc今天] title: 期望「abc今天」实际「abc」"_qs,
                           u"[abc今天] when: 期望 nil 实际 2026-12-17T01:00:00.000Z"_qs}));

    // The title matches, so no title line is expected; the other lines must come in this order.
    QuickEntryResult lostEverything;
    lostEverything.title = u"买牛奶"_qs;
    EXPECT_EQ(QuickEntryConformance::mismatches(caseFor(u"!Q3 买牛奶 #urgent #home"_qs), lostEverything),
              (QStringList{u"[!Q3 买牛奶 #urgent #home] importance: 期望 low 实际 nil"_qs,
                           u"[!Q3 买牛奶 #urgent #home] urgency: 期望 high 实际 nil"_qs,
                           u"[!Q3 买牛奶 #urgent #home] quadrant: 期望 Q3 实际 nil"_qs,
                           u"[!Q3 买牛奶 #urgent #home] tags: 期望 [\"urgent\", \"home\"] 实际 []"_qs}));

    QuickEntryResult wrongPath;
    wrongPath.title = u"读书"_qs;
    wrongPath.projectPath = u"学习"_qs;
    EXPECT_EQ(QuickEntryConformance::mismatches(caseFor(u"读书 >学习/读《原子习惯》"_qs), wrongPath),
              QStringList{u"[读书 >学习/读《原子习惯》] path: 期望 学习/读《原子习惯》 实际 学习"_qs});
}
