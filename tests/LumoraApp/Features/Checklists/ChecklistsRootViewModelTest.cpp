/*
 * Checks the view model behind the checklists screen on its own, without a server or a screen. It
 * holds two independent things, the chosen segment and the stack of opened list ids, and signal
 * spies count how often each one reports a change.
 */
#include "Features/Checklists/ChecklistsRootViewModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(ChecklistsSegment, RawValuesAreTheTitles)
{
    EXPECT_EQ(rawValue(ChecklistsSegment::mine), u"我的清单");
    EXPECT_EQ(rawValue(ChecklistsSegment::templates), u"模板库");
    EXPECT_EQ(checklistsSegmentFromRaw(u"我的清单"), ChecklistsSegment::mine);
    EXPECT_EQ(checklistsSegmentFromRaw(u"模板库"), ChecklistsSegment::templates);
    // A title must match in full: a mere beginning of one gives no segment, and neither does empty
    // text.
    EXPECT_EQ(checklistsSegmentFromRaw(u"模板"), std::nullopt);
    EXPECT_EQ(checklistsSegmentFromRaw(u""), std::nullopt);
}

TEST(ChecklistsRootViewModel, StartsOnMineWithNothingOpen)
{
    const ChecklistsRootViewModel root;
    EXPECT_EQ(root.segments(), (QStringList{u"我的清单"_qs, u"模板库"_qs}));
    EXPECT_EQ(root.segment(), u"我的清单");
    EXPECT_TRUE(root.path().isEmpty());
}

TEST(ChecklistsRootViewModel, ThePathSurvivesSegmentSwitches)
{
    ChecklistsRootViewModel root;
    QSignalSpy pathChanges(&root, &ChecklistsRootViewModel::pathChanged);
    // The stack grows to 12, then 12 and 3, across two segment switches, and pop takes the last id
    // first.
    root.openList(12);
    root.openTemplates();
    EXPECT_TRUE(root.showsTemplates());
    root.openList(3);
    root.backToMine();
    EXPECT_EQ(root.segment(), u"我的清单");
    EXPECT_EQ(root.path(), (QList<qint64>{12, 3}));
    EXPECT_EQ(root.pathValue(), (QVariantList{12, 3}));
    root.pop();
    EXPECT_EQ(root.path(), QList<qint64>{12});
    root.pop();
    root.pop(); // nothing left: no change
    EXPECT_TRUE(root.path().isEmpty());
    // Two opens and two effective pops make four signals; the segment switches and the pop on an
    // empty path add none.
    EXPECT_EQ(pathChanges.count(), 4);
}

TEST(ChecklistsRootViewModel, OnlyASegmentsTitleSwitches)
{
    ChecklistsRootViewModel root;
    QSignalSpy changes(&root, &ChecklistsRootViewModel::segmentChanged);
    // An unknown title is ignored and the current title is no change, so neither emits the signal.
    root.setSegment(u"收藏"_qs);
    root.setSegment(u"我的清单"_qs);
    EXPECT_EQ(changes.count(), 0);
    root.setSegment(u"模板库"_qs);
    EXPECT_EQ(root.currentSegment(), ChecklistsSegment::templates);
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
