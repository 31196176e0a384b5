#include "checklists/ChecklistMath.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

enum Flags { none = 0, ticked = 1, notNeeded = 2, both = ticked | notNeeded };

ChecklistEntry entry(qint64 id, const QString &content, int flags = none, std::optional<QString> category = {})
{
    ChecklistEntry e;
    e.id = id;
    e.listId = 7;
    e.content = content;
    e.checked = flags & ticked;
    e.na = flags & notNeeded;
    e.category = std::move(category);
    return e;
}

QList<ChecklistEntry> withFlags(std::initializer_list<int> flags)
{
    QList<ChecklistEntry> entries;
    for (int f : flags)
        entries.append(entry(entries.size() + 1, u"item"_qs, f));
    return entries;
}

struct ProgressCase {
    QList<ChecklistEntry> entries;
    ChecklistProgress progress;
    ChecklistHeatmap heatmap;
};

class Counting : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Counting, ProgressAndHeatmapReadTheFlagsAsTheyStand)
{
    const ProgressCase c = GetParam();
    EXPECT_EQ(ChecklistMath::progress(c.entries), c.progress);
    EXPECT_EQ(ChecklistMath::heatmap(c.entries), c.heatmap);
}

INSTANTIATE_TEST_SUITE_P(
    ChecklistMath, Counting,
    ::testing::Values(ProgressCase{{}, {0, 0, 0}, ChecklistHeatmap(0, 0, 0)},
                      ProgressCase{withFlags({ticked, notNeeded, none, none}), {1, 4, 25}, ChecklistHeatmap(4, 1, 1)},
                      // Halves round away from zero.
                      ProgressCase{withFlags({ticked, none, none, none, none, none, none, none}),
                                   {1, 8, 13},
                                   ChecklistHeatmap(8, 1, 0)},
                      ProgressCase{withFlags({ticked, none, none}), {1, 3, 33}, ChecklistHeatmap(3, 1, 0)},
                      ProgressCase{withFlags({ticked, ticked, notNeeded}), {2, 3, 67}, ChecklistHeatmap(3, 2, 1)},
                      // Both flags: done, and counted as checked and as not needed.
                      ProgressCase{withFlags({both, none}), {1, 2, 50}, ChecklistHeatmap(2, 1, 1)},
                      ProgressCase{withFlags({both, ticked, notNeeded, none}), {2, 4, 50}, ChecklistHeatmap(4, 2, 2)}));

TEST(ChecklistMath, HeatmapPendingIsWhatTheFlagsLeave)
{
    EXPECT_EQ(ChecklistMath::heatmap(withFlags({both, none})).pending, 0);
    EXPECT_EQ(ChecklistMath::heatmap(withFlags({ticked, notNeeded, none, none})).pending, 2);
}

QStringList namesOf(const QList<ChecklistGroup> &groups)
{
    QStringList names;
    for (const ChecklistGroup &g : groups)
        names << g.category;
    return names;
}

TEST(ChecklistMath, AbsentEmptyAndNamedCategoriesAreThreeGroups)
{
    const QList<ChecklistGroup> groups =
        ChecklistMath::grouped({entry(1, u"a"_qs, none), entry(2, u"b"_qs, none, u"衣物"_qs),
                                entry(3, u"c"_qs, none, u""_qs), entry(4, u"d"_qs, none, u"其他"_qs)});
    EXPECT_EQ(namesOf(groups), (QStringList{u"其他"_qs, u"衣物"_qs, QString()}));
    ASSERT_EQ(groups[0].items.size(), 2);
    EXPECT_EQ(groups[0].items[1].id, 4);
}

TEST(ChecklistMath, GroupsWithMoreCheckedEntriesComeFirstAndKeepTheirEntriesInOrder)
{
    const QList<ChecklistGroup> groups =
        ChecklistMath::grouped({entry(1, u"牙刷"_qs, ticked, u"洗漱"_qs), entry(2, u"外套"_qs, none, u"衣物"_qs),
                                entry(3, u"毛巾"_qs, none, u"洗漱"_qs), entry(4, u"袜子"_qs, ticked, u"衣物"_qs),
                                entry(5, u"护照"_qs, none, u"证件"_qs), entry(6, u"T恤"_qs, ticked, u"衣物"_qs)});
    EXPECT_EQ(namesOf(groups), (QStringList{u"衣物"_qs, u"洗漱"_qs, u"证件"_qs}));
    QList<qint64> ids;
    for (const ChecklistEntry &e : groups[0].items)
        ids << e.id;
    EXPECT_EQ(ids, (QList<qint64>{2, 4, 6}));
}

ChecklistEntry ranked(qint64 id, const QString &priority, qint64 sortOrder)
{
    ChecklistEntry e = entry(id, u"x"_qs);
    e.priority = priority;
    e.sortOrder = sortOrder;
    return e;
}

TEST(ChecklistMath, SortedByPriorityThenSortOrderThenId)
{
    const QList<ChecklistEntry> order =
        ChecklistMath::sorted({ranked(1, u"optional"_qs, 0), ranked(2, u"normal"_qs, 1), ranked(3, u"essential"_qs, 9),
                               ranked(9, u"important"_qs, 5), ranked(5, u"urgent"_qs, 1), ranked(4, u""_qs, 1),
                               ranked(6, u"Essential"_qs, 0), ranked(7, u"important"_qs, -2)});
    QList<qint64> ids;
    for (const ChecklistEntry &e : order)
        ids << e.id;
    EXPECT_EQ(ids, (QList<qint64>{3, 7, 9, 6, 2, 4, 5, 1}));
}

TEST(ChecklistMath, StatusCyclesThroughAllThree)
{
    EXPECT_EQ(ChecklistMath::nextStatus(ChecklistItemStatus::unchecked), ChecklistItemStatus::checked);
    EXPECT_EQ(ChecklistMath::nextStatus(ChecklistItemStatus::checked), ChecklistItemStatus::na);
    EXPECT_EQ(ChecklistMath::nextStatus(ChecklistItemStatus::na), ChecklistItemStatus::unchecked);
}

ChecklistList listOf(std::optional<QString> destination, std::optional<QString> start, std::optional<QString> end)
{
    ChecklistList list;
    list.id = 7;
    list.name = u"东京五日"_qs;
    list.destination = std::move(destination);
    list.startDate = std::move(start);
    list.endDate = std::move(end);
    return list;
}

TEST(ChecklistMath, ExportOfATripWithMixedStatuses)
{
    ChecklistEntry passport = entry(1, u"护照"_qs, ticked, u"证件"_qs);
    passport.emoji = u"🛂"_qs;
    ChecklistEntry socks = entry(2, u"袜子"_qs, none, u"衣物"_qs);
    socks.quantity = u"5双"_qs;
    ChecklistEntry coat = entry(3, u"外套"_qs, both, u"衣物"_qs);
    ChecklistEntry visa = entry(4, u"签证"_qs, ticked, u"证件"_qs);
    ChecklistEntry umbrella = entry(5, u"雨伞"_qs, notNeeded);
    ChecklistEntry charger = entry(6, u"充电器"_qs, none, u""_qs);
    charger.emoji = u""_qs;
    charger.quantity = u""_qs;

    const QString expected = u"# 东京五日\n"
                             u"📍 东京\n"
                             u"📅 2026-05-01 → 2026-05-05\n"
                             u"✅ 3 带 | ⊘ 2 不需要 | ☐ 1 待办 | 共 6 项\n"
                             u"\n"
                             u"## 证件\n"
                             u"- [x] 🛂 护照\n"
                             u"- [x] 签证\n"
                             u"\n"
                             u"## 衣物\n"
                             u"- [ ] 袜子 _(5双)_\n"
                             u"- [-] 外套\n"
                             u"\n"
                             u"## 其他\n"
                             u"- [-] 雨伞\n"
                             u"\n"
                             u"## \n"
                             u"- [ ]  充电器 _()_"_qs;
    EXPECT_EQ(ChecklistMath::exportMarkdown(listOf(u"东京"_qs, u"2026-05-01"_qs, u"2026-05-05"_qs),
                                            {passport, socks, coat, visa, umbrella, charger}),
              expected);
}

struct HeadCase {
    ChecklistList list;
    QString expected;
};

class ExportHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(ExportHead, OptionalLinesOfAListWithoutEntries)
{
    EXPECT_EQ(ChecklistMath::exportMarkdown(GetParam().list, {}), GetParam().expected);
}

const QString zeros = u"✅ 0 带 | ⊘ 0 不需要 | ☐ 0 待办 | 共 0 项"_qs;

INSTANTIATE_TEST_SUITE_P(
    ChecklistMath, ExportHead,
    ::testing::Values(HeadCase{listOf({}, {}, {}), u"# 东京五日\n"_qs + zeros},
                      HeadCase{listOf(u""_qs, {}, {}), u"# 东京五日\n"_qs + zeros},
                      HeadCase{listOf({}, u"2026-05-01"_qs, {}), u"# 东京五日\n📅 2026-05-01 → \n"_qs + zeros},
                      HeadCase{listOf({}, {}, u"2026-05-05"_qs), u"# 东京五日\n📅  → 2026-05-05\n"_qs + zeros},
                      HeadCase{listOf({}, u""_qs, {}), u"# 东京五日\n📅  → \n"_qs + zeros},
                      HeadCase{listOf(u"大阪"_qs, {}, {}), u"# 东京五日\n📍 大阪\n"_qs + zeros}));

} // namespace
