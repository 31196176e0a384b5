/*
 * Checks how the heatmap cells of a checklist share the detail screen with its entries. Each test
 * first calls show(), which fills the view-model and loads the detail QML around it, then looks
 * items up by object name and compares their geometry. With 300 entries the cells must stay within
 * a quarter of the window yet scroll, and clicking one must bring its entry into view; with 40
 * they take just the height they need.
 */
#include "Features/Checklists/ChecklistDetailViewModel.h"
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

// The detail screen over a list held by its view-model alone, without a server.
class ChecklistHeatmapScreen : public ScreenTest {
protected:
    QQuickItem *show(int entries)
    {
        // Id 3 recurs in the entries and in the listId given to the view, so that all of them name
        // the same list.
        ChecklistListDetail detail;
        detail.list.id = 3;
        detail.list.name = u"搬家"_qs;
        for (int i = 1; i <= entries; ++i) {
            ChecklistEntry entry;
            entry.id = i;
            entry.listId = 3;
            entry.content = u"箱子 " + QString::number(i);
            // With 300 entries, 1 to 150 fall in the first category and 151 to 300 in the second.
            entry.category = i <= entries / 2 ? u"厨房"_qs : u"书房"_qs;
            entry.checked = i % 3 == 0;
            detail.items.append(entry);
        }
        viewModel.setContent(detail, {});
        return screen().loadQml("import Lumora.Checklists\nChecklistDetailView {}\n",
                                {{u"appState"_qs, QVariant::fromValue<QObject *>(nullptr)},
                                 {u"navigator"_qs, QVariant::fromValue(&navigator)},
                                 {u"listId"_qs, 3},
                                 {u"viewModel"_qs, QVariant::fromValue(&viewModel)}});
    }

    // The QML gets bare pointers to these two, so they live in the fixture rather than in show(),
    // which returns while the view still uses them.
    ChecklistDetailViewModel viewModel;
    ChecklistsRootViewModel navigator;
};

TEST_F(ChecklistHeatmapScreen, ALongListsCellsScrollWithinAQuarterOfTheScreenAndStillReachTheirRows)
{
    ASSERT_TRUE(show(300));
    const qreal windowHeight = screen().window().height();
    QQuickItem *cells = item(u"checklistHeatmapScroller"_qs);
    QQuickItem *list = item(u"checklistEntries"_qs);
    ASSERT_TRUE(cells && list);
    EXPECT_LE(cells->height(), windowHeight / 4 + 1);
    EXPECT_GT(list->height(), windowHeight / 2);

    // The last cell, scrolled to within the grid, brings the last entry into the list.
    const QList<QQuickItem *> allCells = screen().findAll(u"checklistHeatmapCell"_qs);
    // Cells outside the visible part must exist too, or the search by entryId could not find the
    // last one.
    ASSERT_EQ(allCells.size(), 300);
    const auto last = std::find_if(allCells.cbegin(), allCells.cend(),
                                   [](QQuickItem *cell) { return cell->property("entryId").toInt() == 300; });
    ASSERT_NE(last, allCells.cend());
    screen().click(*last);
    // The row counts only once it lies wholly inside the list: its top, mapped to list
    // coordinates, is not negative and its bottom is not past the list's height.
    ASSERT_TRUE(waitUntil([&] {
        const QList<QQuickItem *> rows = screen().findShown(u"checklistEntry.300"_qs);
        if (rows.isEmpty())
            return false;
        const QPointF top = rows.first()->mapToItem(list, QPointF(0, 0));
        return top.y() >= 0 && top.y() + rows.first()->height() <= list->height();
    }));
    EXPECT_GT(cells->property("contentY").toReal(), 0);
}

TEST_F(ChecklistHeatmapScreen, AShortListsCellsTakeNoMoreRoomThanTheyNeed)
{
    ASSERT_TRUE(show(40));
    QQuickItem *cells = item(u"checklistHeatmapScroller"_qs);
    QQuickItem *grid = item(u"checklistHeatmapGrid"_qs);
    ASSERT_TRUE(cells && grid);
    // Equal heights mean the quarter-screen limit did not cut the grid, so there is nothing to
    // scroll.
    EXPECT_EQ(cells->height(), grid->height());
    EXPECT_FALSE(cells->property("interactive").toBool());
}

} // namespace
