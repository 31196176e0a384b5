/*
 * Drives the checklist detail screen in a running app window: taps, typing and drags go in as
 * input events, and results are read from the shown items, from the view model behind them and
 * from the requests the test server recorded. SetUp seeds the server, signs in and goes to the
 * grid of lists; a test then calls open() before it touches an entry, since detail() is null until
 * a list is shown. Edits show on screen before the server has answered, so checks on requests and
 * reloaded data wait with waitUntil.
 */
#include "ChecklistDetailTestSupport.h"
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "LumoraApp/Shell/ShellScreenTest.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::ElementsAre;

namespace {

// A list opened from the "清单" tab by the signed-in user.
class ChecklistDetailScreen : public ShellScreenTest {
protected:
    // The demo lists go into the server before the launch, so the grid finds them at its first
    // load. A fatal failure here makes the test framework skip the test body, while TearDown still
    // runs.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        signIn();
        screen().click(item(u"tab.清单"_qs));
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"checklistsRootView"_qs).isEmpty(); }));
    }

    // Writes and loads still under way are waited for while the view model exists, before the base
    // class takes the app down. A test that ended on the grid has no detail view, so detail() is
    // null and there is nothing to wait for.
    void TearDown() override
    {
        if (ChecklistDetailViewModel *shownList = detail()) {
            EXPECT_TRUE(waitUntil([&] { return shownList->writesRunning() == 0 && !shownList->loading(); }));
        }
        ShellScreenTest::TearDown();
    }

    ChecklistsRootViewModel *root()
    {
        return item(u"checklistsRootView"_qs)->property("viewModel").value<ChecklistsRootViewModel *>();
    }
    // Null while no detail view is shown, which lets wait conditions poll it while the list is
    // opening. The view is looked up again on each call, so no pointer is kept to one that has
    // gone.
    ChecklistDetailViewModel *detail()
    {
        const QList<QQuickItem *> views = screen().findShown(u"checklistDetailView"_qs);
        return views.isEmpty() ? nullptr : views.first()->property("viewModel").value<ChecklistDetailViewModel *>();
    }
    // Opens the list and waits for its first load.
    void open(qint64 id)
    {
        root()->openList(id);
        // The view appears some time after openList(), so its presence is checked before its
        // loading flag. A load that fails ends the wait too, which the test with an unknown list
        // relies on. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return detail() && !detail()->loading(); }));
        screen().settle();
    }
    // Asks the server and not the screen, so it works before a list is open and tells after a
    // deletion whether the list is really gone. Zero stands for no such name.
    qint64 listNamed(const QString &name)
    {
        for (const ChecklistList &list : awaitTask(checklists(app.state().api())))
            if (list.name == name)
                return list.id;
        return 0;
    }
    // Reads the open list's view model, so open() must have run. The waits take the 0 for no match
    // as "not there yet" or "gone".
    qint64 entryNamed(const QString &content)
    {
        for (const ChecklistEntry &entry : detail()->items())
            if (entry.content == content)
                return entry.id;
        return 0;
    }
    // The part of an entry's row with that name ("status", "emoji", ...).
    QQuickItem *partOf(qint64 entryId, const QString &part)
    {
        // A row that is not shown gives null, as does a part the row lacks. Fetch parts again
        // after a change, since a group can move and take its rows with it.
        QQuickItem *row = shown(u"checklistEntry." + QString::number(entryId));
        if (!row)
            return nullptr;
        const QList<QQuickItem *> parts = row->findChildren<QQuickItem *>(u"checklistItemRow." + part);
        return parts.isEmpty() ? nullptr : parts.first();
    }
    void openContextMenu(qint64 entryId) { rightClick(partOf(entryId, u"content"_qs)); }
    QStringList bodiesTo(const QByteArray &method, const QString &path)
    {
        QStringList bodies;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            // Parsing the body and writing it again drops its spacing and sorts its keys, so tests
            // can compare whole strings. A body that is no JSON becomes an empty string.
            if (request.method == method && request.path == path)
                bodies.append(QString::fromUtf8(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact)));
        }
        return bodies;
    }
    qint64 makeLongList()
    {
        ChecklistCreate create;
        create.name = u"长清单"_qs;
        const qint64 id =
            CLSupport::integerMember(awaitTask(createChecklist(app.state().api(), create)), u"id"_qs).value_or(0);
        const QStringList categories{u"证件"_qs, u"衣物"_qs, u"电子"_qs, u"药品"_qs};
        // Entry i gets the number i + 1 and the category i / 10, so index 24 is "条目 25" in "电子",
        // the third group. Each request is awaited before the next leaves, which keeps the entries
        // in the order of their numbers.
        for (int i = 0; i < 40; ++i) {
            ChecklistItemCreate entry;
            entry.content = u"条目 " + QString::number(i + 1);
            entry.priority = u"normal"_qs;
            entry.category = categories.at(i / 10);
            awaitTask(addChecklistItem(app.state().api(), id, entry));
        }
        return id;
    }
    // How far from the list's top and centre the item sits, in the list's own terms.
    QPointF placeInList(QQuickItem *target)
    {
        QQuickItem *list = item(u"checklistEntries"_qs);
        // Both values are signed, and 0 means exact. In a list 400 high, a row 40 high with its
        // top at 180 gives x = 180 from the top and y = 180 + 20 - 200 = 0 from the centre.
        const QPointF top = target->mapToItem(list, QPointF(0, 0));
        return {top.y(), top.y() + target->height() / 2 - list->height() / 2};
    }
};

TEST_F(ChecklistDetailScreen, ThreeStatusTapsTickSkipAndReopenAnEntryWithItsCellAndTab)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    EXPECT_EQ(shownText(u"noticeBannerText"_qs), u"");
    const qint64 medicine = entryNamed(u"退烧药和创可贴"_qs);
    // The third entry's cell, in the order the server sent them.
    const auto cellRole = [&] {
        QList<QQuickItem *> cells = screen().findShown(u"checklistHeatmapCell"_qs);
        return cells.size() == 6 ? cells.at(2)->property("colorRole").toString() : QString();
    };
    EXPECT_EQ(cellRole(), u"surfaceAlt");
    QStringList roles;
    for (int tap = 0; tap < 3; ++tap) {
        QQuickItem *status = partOf(medicine, u"status"_qs);
        ASSERT_TRUE(status);
        screen().click(status);
        screen().settle();
        roles.append(cellRole());
        if (tap == 0) {
            EXPECT_TRUE(shown(u"checklistTab.药品"_qs));
        }
    }
    EXPECT_THAT(roles, ElementsAre(u"income", u"warning", u"surfaceAlt"));
    // Writes to one entry leave one after another, so the third body arrives some time after the
    // third tap; the wait has to come before the order is compared.
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("PUT", itemPath(id, medicine)).size() == 3; }));
    EXPECT_THAT(bodiesTo("PUT", itemPath(id, medicine)),
                ElementsAre(uR"({"status":"checked"})", uR"({"status":"na"})", uR"({"status":"unchecked"})"));
}

TEST_F(ChecklistDetailScreen, ACellCentresItsRowAndATabBringsItsSectionToTheTop)
{
    const qint64 id = makeLongList();
    open(id);
    const QList<QQuickItem *> cells = screen().findShown(u"checklistHeatmapCell"_qs);
    ASSERT_EQ(cells.size(), 40);
    // 16 to a row: the 17th starts the second row at the leading edge.
    EXPECT_EQ(cells.at(16)->x(), cells.at(0)->x());
    EXPECT_GT(cells.at(16)->y(), cells.at(15)->y());
    // An entry far down the list, with rows enough below it to sit in the middle.
    const qint64 target = detail()->items().at(24).id;
    // Cells follow the order of the entries, so cell 24 belongs to the entry at index 24. Its row
    // may not be shown at first, and it need only come within 30 of the list's centre.
    screen().click(cells.at(24));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *row = shown(u"checklistEntry." + QString::number(target));
        return row && std::abs(placeInList(row).y()) < 30;
    }));

    // Back up to the tabs, then the third tab's section to the top.
    item(u"checklistEntries"_qs)->setProperty("contentY", -1000);
    // A contentY set from code is not held within the list's bounds; this call then puts the list
    // at its true beginning.
    QMetaObject::invokeMethod(item(u"checklistEntries"_qs), "positionViewAtBeginning");
    screen().settle();
    screen().click(item(u"checklistTab.电子"_qs));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *header = shown(u"checklistGroup.电子"_qs);
        // Here x counts, the distance from the list's top. With nothing ticked the groups keep the
        // order of their first entries, so "电子" starts at entry 21 and twenty entries remain from
        // there on to scroll up.
        return header && std::abs(placeInList(header).x()) < 2;
    }));
}

TEST_F(ChecklistDetailScreen, InReorderModeAHandleDragsAnEntryToTheTopOfItsGroup)
{
    const qint64 id = makeLongList();
    open(id);
    EXPECT_FALSE(shown(u"checklistItemRow.dragHandle"_qs));
    screen().click(item(u"checklistDetail.reorder"_qs));
    screen().settle();
    const qint64 first = entryNamed(u"条目 1"_qs), third = entryNamed(u"条目 3"_qs);
    QQuickItem *from = partOf(third, u"dragHandle"_qs);
    QQuickItem *to = partOf(first, u"dragHandle"_qs);
    ASSERT_TRUE(from && to);
    const QPoint start = from->mapToScene({from->width() / 2, from->height() / 2}).toPoint();
    // The drag ends on the top edge of the first handle, not on its middle, which puts the drop
    // before the first entry rather than after it.
    const QPoint end = to->mapToScene({to->width() / 2, 0}).toPoint();
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, start);
    // Qt Quick starts a drag only once the pressed pointer has moved past a threshold, so the
    // pointer travels in ten small steps. Step 10 lands exactly on the end point.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&screen().window(), start + (end - start) * step / 10, 10);
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, end);
    screen().settle();
    EXPECT_EQ(detail()->items().at(0).content, u"条目 3");
    EXPECT_EQ(detail()->items().at(1).content, u"条目 1");
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("POST", listPath(id) + u"/reorder").size() == 1; }));
}

TEST_F(ChecklistDetailScreen, TheAddSheetAddsAnEntryToTheList)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    screen().click(item(u"checklistDetail.add"_qs));
    EXPECT_FALSE(item(u"sheetTrailing"_qs)->isEnabled());
    clickInView(u"checklistItemSheet.content.input"_qs);
    screen().typeText(u" <b>护照</b> "_qs);
    clickInView(u"sheetTrailing"_qs);
    ASSERT_TRUE(waitUntil([&] { return entryNamed(u"<b>护照</b>"_qs) != 0; }));
    const QString body = bodiesTo("POST", listPath(id) + u"/items").constFirst();
    EXPECT_TRUE(body.contains(uR"("content":"<b>护照</b>")")) << qPrintable(body);
    // An emoji that was not picked is left out of the body, not sent as an empty value.
    EXPECT_FALSE(body.contains(u"emoji"));
    // Shown as typed, markup and all.
    QQuickItem *content = nullptr;
    // The model can have the entry before its row is on screen, so the row gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return (content = partOf(entryNamed(u"<b>护照</b>"_qs), u"content"_qs)) != nullptr; }));
    EXPECT_EQ(content->property("text").toString(), u"<b>护照</b>");
}

TEST_F(ChecklistDetailScreen, AnEmojiPickedInTheSheetGoesToTheEntry)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    const qint64 card = entryNamed(u"银行卡"_qs);
    screen().click(partOf(card, u"emoji"_qs));
    clickInView(u"checklistEmoji.🔥"_qs);
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("PUT", itemPath(id, card)).size() == 1; }));
    // The change sends its own key alone, so it cannot overwrite the entry's other fields with
    // outdated values.
    EXPECT_EQ(bodiesTo("PUT", itemPath(id, card)).constFirst(), uR"({"emoji":"🔥"})");
    EXPECT_EQ(detail()->items().at(1).emoji, u"🔥");
    EXPECT_EQ(partOf(card, u"emoji"_qs)->property("contentItem").value<QQuickItem *>()->property("text").toString(),
              u"🔥");
}

TEST_F(ChecklistDetailScreen, TheContextMenuMovesAnEntryToAnotherCategory)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    const qint64 coat = entryNamed(u"羽绒服"_qs);
    openContextMenu(coat);
    clickInView(u"checklistItemMenu.move"_qs);
    clickInView(u"checklistItemMenu.move.证件"_qs);
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("PUT", itemPath(id, coat)).size() == 1; }));
    EXPECT_EQ(bodiesTo("PUT", itemPath(id, coat)).constFirst(), uR"({"category":"证件"})");
    EXPECT_EQ(detail()->items().at(3).category, u"证件");
    // The one choice closed both menus, though the choices changed with the move: none is left for a
    // second click to move the entry again.
    const std::function<bool(QQuickItem *)> entryShownIn = [&](QQuickItem *outer) {
        if (!outer->isVisible())
            return false;
        if (outer->objectName().startsWith(u"checklistItemMenu."_qs))
            return true;
        const QList<QQuickItem *> inner = outer->childItems();
        return std::any_of(inner.cbegin(), inner.cend(), entryShownIn);
    };
    const auto menuEntryShown = [&] { return entryShownIn(screen().window().contentItem()); };
    EXPECT_TRUE(waitUntil([&] { return !menuEntryShown(); }));
    // Events still queued could bring a second move, so they run before the requests are counted.
    processEvents();
    EXPECT_EQ(bodiesTo("PUT", itemPath(id, coat)).size(), 1);
}

TEST_F(ChecklistDetailScreen, TheMoveMenuOffersTheNamesAsTheyAreWhenItOpens)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    const qint64 coat = entryNamed(u"羽绒服"_qs);
    // A category appears after the rows were made; the rows themselves do not change.
    ChecklistListDetail shown{*detail()->list(), detail()->items()};
    QList<ChecklistCategory> categories = detail()->categories();
    categories.append({u"新分类"_qs, u"#8E8E93"_qs});
    detail()->setContent(shown, categories);
    openContextMenu(coat);
    clickInView(u"checklistItemMenu.move"_qs);
    clickInView(u"checklistItemMenu.move.新分类"_qs);
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("PUT", itemPath(id, coat)).size() == 1; }));
    EXPECT_EQ(bodiesTo("PUT", itemPath(id, coat)).constFirst(), uR"({"category":"新分类"})");
}

TEST_F(ChecklistDetailScreen, DeletingAnEntryAsksThenRemovesItAfterTheReload)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    const qint64 gifts = entryNamed(u"给爸妈的年货"_qs);
    openContextMenu(gifts);
    clickInView(u"checklistItemMenu.delete"_qs);
    ASSERT_TRUE(waitShown(u"confirmDialogMessage"_qs));
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"「给爸妈的年货」将被永久删除。");
    clickInView(u"confirmDialogConfirm"_qs);
    ASSERT_TRUE(waitUntil([&] { return entryNamed(u"给爸妈的年货"_qs) == 0; }));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"checklistEntry." + QString::number(gifts)); }));
}

TEST_F(ChecklistDetailScreen, SavingAsATemplateShowsTheNotice)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    screen().click(item(u"checklistDetail.menu"_qs));
    clickInView(u"checklistDetailMenu.saveAsTemplate"_qs);
    ASSERT_TRUE(waitShown(u"checklistTemplateName.input"_qs));
    EXPECT_EQ(shown(u"checklistTemplateName.input"_qs)->property("text").toString(), u"春节回成都 (模板)");
    clickInView(u"sheetTrailing"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownText(u"noticeBannerText"_qs) == u"已保存为模板「春节回成都 (模板)」"; }));
    // The raw string needs the delimiter x because the name ends in a bracket followed by a quote,
    // which would close a plain one.
    EXPECT_EQ(bodiesTo("POST", listPath(id) + u"/save-as-template"),
              QStringList{uR"x({"name":"春节回成都 (模板)"})x"_qs});
}

TEST_F(ChecklistDetailScreen, EditingTheListReloadsItsHeader)
{
    const qint64 id = listNamed(u"公司年会"_qs);
    open(id);
    screen().click(item(u"checklistDetail.menu"_qs));
    clickInView(u"checklistDetailMenu.edit"_qs);
    ASSERT_TRUE(waitShown(u"checklistEditName.input"_qs));
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"编辑清单");
    clickInView(u"checklistEditName.input"_qs);
    // The text is added at the end of the name already in the field, so "公司年会" becomes "公司年会
    // 2027".
    screen().typeText(u" 2027"_qs);
    clickInView(u"sheetTrailing"_qs);
    ASSERT_TRUE(waitUntil([&] { return detail()->title() == u"公司年会 2027"; }));
    EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"checklistEditName.input"_qs).isEmpty(); }));
}

TEST_F(ChecklistDetailScreen, DeletingTheListLandsBackOnTheGrid)
{
    const qint64 id = listNamed(u"公司年会"_qs);
    open(id);
    screen().click(item(u"checklistDetail.menu"_qs));
    clickInView(u"checklistDetailMenu.delete"_qs);
    ASSERT_TRUE(waitShown(u"confirmDialogMessage"_qs));
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"「公司年会」以及它的全部条目都会被删除。");
    clickInView(u"confirmDialogConfirm"_qs);
    // The path can be empty while the view is still on its way out, so the two are waited for
    // apart. After that detail() is null and TearDown has nothing to wait for.
    ASSERT_TRUE(waitUntil([&] { return root()->path().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"checklistDetailView"_qs).isEmpty(); }));
    EXPECT_EQ(listNamed(u"公司年会"_qs), 0);
}

TEST_F(ChecklistDetailScreen, AnUnknownListShowsTheErrorAndOffersNoEditing)
{
    open(987);
    EXPECT_TRUE(shownText(u"noticeBannerText"_qs).startsWith(u"/api/checklists/lists/987 请求失败：404"));
    EXPECT_TRUE(shown(u"checklistHeatmapEmpty"_qs));
    EXPECT_TRUE(shown(u"checklistAddItem"_qs));
    EXPECT_TRUE(screen().findShown(u"checklistItemRow"_qs).isEmpty());
    screen().click(item(u"checklistDetail.menu"_qs));
    ASSERT_TRUE(waitShown(u"checklistDetailMenu.edit"_qs));
    EXPECT_FALSE(shown(u"checklistDetailMenu.edit"_qs)->isEnabled());
    screen().pressKey(Qt::Key_Escape);
}

TEST_F(ChecklistDetailScreen, TheCountsHeatmapAndTabsStayInViewWhileACellATabOrADragScrollsTheEntries)
{
    const qint64 id = makeLongList();
    open(id);
    QQuickItem *list = item(u"checklistEntries"_qs);
    ASSERT_TRUE(list);
    const QStringList standing{u"checklistCount.checked"_qs, u"checklistHeatmapGrid"_qs, u"checklistTab.电子"_qs};
    // Where each stands in the window, or nowhere when it is not shown.
    const auto places = [&] {
        QList<QPointF> at;
        for (const QString &name : standing) {
            QQuickItem *part = shown(name);
            // The point (-1, -1) fails the check for y >= 0 below, so a part that is missing from
            // the start is not mistaken for one that stayed in place.
            at.append(part ? part->mapToScene({0, 0}) : QPointF(-1, -1));
        }
        return at;
    };
    const QList<QPointF> before = places();
    for (qsizetype i = 0; i < standing.size(); ++i) {
        QQuickItem *part = shown(standing.at(i));
        ASSERT_TRUE(part) << qPrintable(standing.at(i));
        EXPECT_GE(before.at(i).y(), 0) << qPrintable(standing.at(i));
        // Each part must end above the list's top edge, which places it outside the area that
        // scrolls.
        EXPECT_LE(before.at(i).y() + part->height(), list->mapToScene({0, 0}).y()) << qPrintable(standing.at(i));
    }

    const qint64 target = detail()->items().at(24).id;
    screen().click(screen().findShown(u"checklistHeatmapCell"_qs).at(24));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *row = shown(u"checklistEntry." + QString::number(target));
        return row && std::abs(placeInList(row).y()) < 30;
    }));
    EXPECT_EQ(places(), before);

    // The tab is tapped where it stands, with no scrolling back up first.
    QQuickItem *tab = shown(u"checklistTab.电子"_qs);
    ASSERT_TRUE(tab);
    // The click goes straight to the tab's present place in the window, so a tab that had scrolled
    // away would be missed.
    QTest::mouseClick(&screen().window(), Qt::LeftButton, Qt::NoModifier,
                      tab->mapToScene({tab->width() / 2, tab->height() / 2}).toPoint());
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *header = shown(u"checklistGroup.电子"_qs);
        return header && std::abs(placeInList(header).x()) < 2;
    }));
    EXPECT_EQ(places(), before);

    // A drag on the entries moves them alone.
    const qreal scrolled = list->property("contentY").toReal();
    // Starting three quarters of the way down leaves room for ten steps of 20 upwards, 200 in all.
    // Pulling the content up makes contentY grow.
    const QPoint start = list->mapToScene({list->width() / 2, list->height() * 3 / 4}).toPoint();
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&screen().window(), start - QPoint(0, step * 20), 10);
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 200));
    screen().settle();
    EXPECT_GT(list->property("contentY").toReal(), scrolled);
    EXPECT_EQ(places(), before);
}

TEST_F(ChecklistDetailScreen, AFileThatIsNoPictureSaysSoAndSendsNothing)
{
    const qint64 id = listNamed(u"春节回成都"_qs);
    open(id);
    const qint64 card = entryNamed(u"银行卡"_qs);
    QQuickItem *row = shown(u"checklistEntry." + QString::number(card));
    ASSERT_TRUE(row);
    auto *control = row->findChild<QQuickItem *>(u"checklistPhotoControl"_qs);
    ASSERT_TRUE(control);
    auto *picker = control->property("picker").value<QObject *>();
    ASSERT_TRUE(picker);
    QTemporaryDir folder;
    // The name promises a picture but the bytes do not hold one, so the file can be refused only
    // by its content.
    QFile file(folder.filePath(u"notes.jpg"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    // What the launch and the load sent is dropped, so that only requests made after the choice
    // count.
    app.server.clearRequests();
    // The picker's signal is raised by hand, as a choice in the file dialog would raise it, so no
    // system dialog has to open.
    QMetaObject::invokeMethod(picker, "accepted", Q_ARG(QUrl, QUrl::fromLocalFile(file.fileName())));
    ASSERT_TRUE(waitUntil([&] { return shownText(u"noticeBannerText"_qs) == u"所选文件不是可用的图片"; }));
    EXPECT_TRUE(shown(u"checklistDetailNotice"_qs));
    EXPECT_TRUE(bodiesTo("PUT", itemPath(id, card)).isEmpty());
}

} // namespace
