/*
 * Runs applyMove over four fixed rows and compares the reordered list, or the empty result it
 * gives for a refused move. A table covers single moves, moves that change nothing, a move of two
 * rows and bad indexes. The second test chains moveDestination into applyMove, so the two
 * functions are checked to agree on what a destination means.
 */
#include "Components/MoveRows.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct MoveCase {
    const char *name;
    QList<qsizetype> from;
    // Refers to positions before any row is taken out: moving row 0 to 2 puts a before c and gives
    // b, a, c, d. With four rows 4 still means the end, while 5 is refused.
    qsizetype to;
    // Empty for a refused move, which differs from a move that changes nothing: that one returns
    // all four rows.
    std::optional<QStringList> expected;
};

class ApplyMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ApplyMove, PutsTheRowsBeforeTheRowThatStoodAtTheDestination)
{
    const QStringList rows{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    EXPECT_EQ(applyMove(rows, GetParam().from, GetParam().to), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplyMove,
    ::testing::Values(MoveCase{"ThirdToTop", {2}, 0, QStringList{u"c"_qs, u"a"_qs, u"b"_qs, u"d"_qs}},
                      MoveCase{"FirstToEnd", {0}, 4, QStringList{u"b"_qs, u"c"_qs, u"d"_qs, u"a"_qs}},
                      MoveCase{"FirstBelowSecond", {0}, 2, QStringList{u"b"_qs, u"a"_qs, u"c"_qs, u"d"_qs}},
                      MoveCase{"OntoItself", {1}, 1, QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
                      MoveCase{"JustBelowItself", {1}, 2, QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
                      MoveCase{"TwoRowsKeepTheirOrder", {3, 1}, 0, QStringList{u"b"_qs, u"d"_qs, u"a"_qs, u"c"_qs}},
                      MoveCase{"SourceOutside", {4}, 0, std::nullopt},
                      MoveCase{"NegativeSource", {-1}, 0, std::nullopt},
                      MoveCase{"DestinationOutside", {0}, 5, std::nullopt},
                      MoveCase{"NothingMoved", {}, 0, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MoveDestination, ADropBelowItsStartLandsAfterTheTargetRow)
{
    const QStringList rows{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // From i to j the row ends at j whichever way it went.
    for (qsizetype from = 0; from < rows.size(); ++from) {
        for (qsizetype to = 0; to < rows.size(); ++to) {
            // Going down, the gap lies one past the target: from 0 to 2 must give b, c, a, d, so
            // the destination has to be 3.
            const std::optional<QStringList> moved = applyMove(rows, {from}, moveDestination(from, to));
            ASSERT_TRUE(moved);
            EXPECT_EQ(moved->at(to), rows.at(from)) << from << " to " << to;
        }
    }
}

} // namespace
