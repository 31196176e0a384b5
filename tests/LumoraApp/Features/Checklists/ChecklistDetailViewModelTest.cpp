/*
 * Checks the checklist detail view model without a window, in two ways. The first tests hand
 * finished data to setContent() and read the rows, tabs and heatmap cells derived from it; with no
 * app state, edits stay local. The ChecklistDetail tests connect it to a running test server
 * through open() and load(), where an edit changes the entries at once and sends its request in
 * the background, and a refused status or category brings on a reload. There settled() has to pass
 * before requests or stored data are compared, because writes go on after the edit returns.
 */
#include "ChecklistDetailTestSupport.h"
#include "Features/Checklists/CLDecoder.h"
#include "Features/Checklists/ChecklistItemRowContent.h"
#include "support/ModelFollower.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::ElementsAre;

namespace {

// The state is a pair of bits: 1 sets ticked, 2 sets not needed, 3 sets both, and 0 leaves the
// entry open. The list id 1 is the one detailOf() gives its list.
ChecklistEntry entry(qint64 id, std::optional<QString> category, int state = 0, QString priority = u"normal"_qs)
{
    ChecklistEntry made;
    made.id = id;
    made.listId = 1;
    made.content = u"条目 " + QString::number(id);
    made.category = std::move(category);
    made.checked = state == 1 || state == 3;
    made.na = state == 2 || state == 3;
    made.priority = std::move(priority);
    return made;
}

ChecklistListDetail detailOf(QList<ChecklistEntry> items, QString name = u"周末露营"_qs)
{
    ChecklistListDetail detail;
    detail.list.id = 1;
    detail.list.name = std::move(name);
    detail.items = std::move(items);
    return detail;
}

// The keys tell the kinds of row apart: "summary" comes first, a header has "group-" and its
// category, an entry has its plain id, and "add" comes last.
QStringList rowKeys(ChecklistDetailViewModel &viewModel)
{
    QStringList keys;
    for (const KeyedListModel::Row &row : viewModel.rows()->rows())
        keys.append(row.key);
    return keys;
}

// Value 0 of a tab's row is its category and value 2 its ticked entries out of all of them, joined
// here to texts such as "证件 1/1".
QStringList tabTexts(ChecklistDetailViewModel &viewModel)
{
    QStringList texts;
    for (const KeyedListModel::Row &row : viewModel.tabs()->rows())
        texts.append(row.values.at(0).toString() + u' ' + row.values.at(2).toString());
    return texts;
}

// Value 1 of a cell's row is its colour role: surfaceAlt for open, income for ticked, warning for
// not needed.
QStringList cellRoles(ChecklistDetailViewModel &viewModel)
{
    QStringList roles;
    for (const KeyedListModel::Row &row : viewModel.cells()->rows())
        roles.append(row.values.at(1).toString());
    return roles;
}

// Pure behaviour, fed as a finished load would feed it.

TEST(ChecklistDetailContent, BeforeAnyLoadTheHeaderShowsTheFallbackAndOnlyTheAddRow)
{
    ChecklistDetailViewModel viewModel;
    // Loading is true from the start, before any load was asked for. The texts already have their
    // values for no entries, and 0/0 is shown as 0% without a division by zero.
    EXPECT_TRUE(viewModel.loading());
    EXPECT_EQ(viewModel.title(), u"清单");
    EXPECT_EQ(viewModel.subtitleText(), u"0/0 · 0%");
    EXPECT_EQ(viewModel.checkedCountText(), u"0/0");
    EXPECT_EQ(viewModel.pendingCountText(), u"0");
    EXPECT_EQ(viewModel.naCountText(), u"0");
    EXPECT_FALSE(viewModel.hasItems());
    EXPECT_THAT(rowKeys(viewModel), ElementsAre(u"summary", u"add"));
    EXPECT_TRUE(viewModel.tabs()->rows().isEmpty());
    // The edit sheet would make a new list without a loaded one.
    EXPECT_FALSE(viewModel.canEdit());
    EXPECT_TRUE(viewModel.offersSaveAsTemplate());
}

TEST(ChecklistDetailContent, RowsAreGroupHeadersWithTheirEntriesThenTheAddRow)
{
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(
        detailOf({entry(1, u"衣物"_qs), entry(2, std::nullopt), entry(3, u"证件"_qs, 1), entry(4, u"衣物"_qs, 2)}), {});
    EXPECT_FALSE(viewModel.loading());
    // Groups with more ticked entries come first, so "证件" with one leads. "衣物" and "其他" have none,
    // and "衣物" wins the tie because entry 1 comes before entry 2. An entry without a category goes
    // under "其他".
    EXPECT_THAT(rowKeys(viewModel),
                ElementsAre(u"summary", u"group-证件", u"3", u"group-衣物", u"1", u"4", u"group-其他", u"2", u"add"));
    EXPECT_THAT(tabTexts(viewModel), ElementsAre(u"证件 1/1", u"衣物 0/2", u"其他 0/1"));
    // Cells keep the order of the entries, not of the groups.
    EXPECT_THAT(cellRoles(viewModel), ElementsAre(u"surfaceAlt", u"surfaceAlt", u"income", u"warning"));
    // The indexes count headers and the summary too: summary 0, header "证件" 1, entry 3 at 2,
    // header "衣物" 3, entry 1 at 4, entry 4 at 5. An unknown name or id gives -1.
    EXPECT_EQ(viewModel.rowIndexForSection(u"group-衣物"_qs), 3);
    EXPECT_EQ(viewModel.rowIndexForEntry(4), 5);
    EXPECT_EQ(viewModel.rowIndexForEntry(99), -1);
    EXPECT_EQ(viewModel.rowIndexForSection(u"group-药品"_qs), -1);
    EXPECT_TRUE(viewModel.canEdit());
}

TEST(ChecklistDetailContent, GroupsTieByFirstEntryAndTickingMovesAGroupUpWithoutAReset)
{
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detailOf({entry(1, u"A"_qs, 1), entry(2, u"B"_qs, 1), entry(3, u"B"_qs), entry(4, u"C"_qs)}),
                         {});
    // A and B have one ticked entry each, so A leads with the earlier entry. Ticking entry 3 gives
    // B two and puts it ahead of A although both are then complete: the number counts, not the
    // share.
    EXPECT_THAT(tabTexts(viewModel), ElementsAre(u"A 1/1", u"B 1/2", u"C 0/1"));
    // A reset would make a view throw away its rows and lose its place, so the new order has to
    // arrive as moves.
    QSignalSpy resets(viewModel.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(viewModel.rows(), &QAbstractItemModel::rowsMoved);
    viewModel.cycleStatus(3); // no app state: changes on screen only
    EXPECT_THAT(tabTexts(viewModel), ElementsAre(u"B 2/2", u"A 1/1", u"C 0/1"));
    EXPECT_THAT(rowKeys(viewModel),
                ElementsAre(u"summary", u"group-B", u"2", u"3", u"group-A", u"1", u"group-C", u"4", u"add"));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(moves.count(), 1);
    // A not-needed entry does not count for the order.
    viewModel.cycleStatus(3);
    EXPECT_THAT(tabTexts(viewModel), ElementsAre(u"A 1/1", u"B 1/2", u"C 0/1"));
}

TEST(ChecklistDetailContent, StatusCyclesThroughTickedNotNeededAndOpenWithTheCellColour)
{
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detailOf({entry(1, u"证件"_qs)}), {});
    QStringList seen;
    for (int tap = 0; tap < 3; ++tap) {
        viewModel.cycleStatus(1);
        seen.append(cellRoles(viewModel).constFirst());
    }
    EXPECT_THAT(seen, ElementsAre(u"income", u"warning", u"surfaceAlt"));
}

TEST(ChecklistDetailContent, CountsAndSubtitleFollowTheEntries)
{
    ChecklistDetailViewModel viewModel;
    // Both flags: ticked and not needed at once; pending would be negative.
    viewModel.setContent(detailOf({entry(1, u"A"_qs, 3)}), {});
    EXPECT_EQ(viewModel.checkedCountText(), u"1/1");
    EXPECT_EQ(viewModel.naCountText(), u"1");
    // 1 - 1 - 1 gives -1, which is held at 0. For the cell's colour below, not needed goes before
    // ticked.
    EXPECT_EQ(viewModel.pendingCountText(), u"0");
    EXPECT_EQ(cellRoles(viewModel), QStringList{u"warning"_qs});

    QList<ChecklistEntry> ten;
    for (int i = 1; i <= 10; ++i)
        ten.append(entry(i, u"A"_qs, i <= 3 ? 1 : 0));
    viewModel.setContent(detailOf(ten), {});
    EXPECT_EQ(viewModel.subtitleText(), u"3/10 · 30%");
    EXPECT_EQ(viewModel.pendingCountText(), u"7");
}

// The details of one list with the subtitle expected for them. An optional without a value and one
// with an empty text are separate inputs, and both must leave their part out.
struct SubtitleCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char *name;
    std::optional<QString> destination;
    std::optional<QString> start;
    std::optional<QString> end;
    const char16_t *subtitle;
};

class ChecklistDetailSubtitle : public ::testing::TestWithParam<SubtitleCase> {};

TEST_P(ChecklistDetailSubtitle, JoinsTheProgressDestinationAndDates)
{
    ChecklistListDetail detail = detailOf({entry(1, u"A"_qs, 1), entry(2, u"A"_qs)});
    detail.list.destination = GetParam().destination;
    detail.list.startDate = GetParam().start;
    detail.list.endDate = GetParam().end;
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detail, {});
    EXPECT_EQ(viewModel.subtitleText(), QString::fromUtf16(GetParam().subtitle));
}

// The dates depend on the start: an end without a start shows nothing, and a start with an empty
// end stands alone, without the arrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecklistDetailSubtitle,
    ::testing::Values(SubtitleCase{"ProgressOnly", std::nullopt, std::nullopt, std::nullopt, u"1/2 · 50%"},
                      SubtitleCase{"Destination", u"成都"_qs, std::nullopt, std::nullopt, u"1/2 · 50% · 📍 成都"},
                      SubtitleCase{"EmptyDestination", u""_qs, std::nullopt, std::nullopt, u"1/2 · 50%"},
                      SubtitleCase{"BothDates", u"成都"_qs, u"2027-01-28"_qs, u"2027-02-04"_qs,
                                   u"1/2 · 50% · 📍 成都 · 📅 2027-01-28 → 2027-02-04"},
                      SubtitleCase{"StartOnly", std::nullopt, u"2027-01-28"_qs, u""_qs, u"1/2 · 50% · 📅 2027-01-28"},
                      SubtitleCase{"EndWithoutStart", std::nullopt, std::nullopt, u"2027-02-04"_qs, u"1/2 · 50%"}),
    [](const ::testing::TestParamInfo<SubtitleCase> &info) { return std::string(info.param.name); });

TEST(ChecklistDetailContent, CategoryNamesAreTheServersThenThoseOnlyEntriesUse)
{
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detailOf({entry(1, std::nullopt), entry(2, u"零食"_qs, 1), entry(3, u"证件"_qs)}),
                         {{u"证件"_qs, u"#7B96B5"_qs}, {u"衣物"_qs, u"#CBBFD9"_qs}});
    // The server's names keep their order, even "衣物", which no entry uses. "零食" is added because
    // entry 2 has it, "证件" is not repeated, and "其他" comes last.
    EXPECT_EQ(viewModel.categoryNames(), (QStringList{u"证件"_qs, u"衣物"_qs, u"零食"_qs, u"其他"_qs}));
    EXPECT_EQ(viewModel.categoryTable(), (QStringList{u"证件"_qs, u"衣物"_qs}));
    // Each row offers the names but its own.
    const auto movable = [&](int row) {
        return viewModel.rows()->rows().at(row).values.at(3).value<ChecklistItemRowContent>().movableCategories();
    };
    EXPECT_EQ(movable(viewModel.rowIndexForEntry(3)), (QStringList{u"衣物"_qs, u"零食"_qs, u"其他"_qs}));
    // Without a category only the empty name is left out: "其他" stays a target.
    EXPECT_EQ(movable(viewModel.rowIndexForEntry(1)), (QStringList{u"证件"_qs, u"衣物"_qs, u"零食"_qs, u"其他"_qs}));
}

TEST(ChecklistDetailContent, ATemplateHidesSaveAsTemplateAndTheAlertStartsWithTheName)
{
    ChecklistDetailViewModel viewModel;
    viewModel.prepareSaveAsTemplate();
    EXPECT_EQ(viewModel.templateName(), u"清单 (模板)");
    ChecklistListDetail detail = detailOf({});
    viewModel.setContent(detail, {});
    viewModel.prepareSaveAsTemplate();
    EXPECT_EQ(viewModel.templateName(), u"周末露营 (模板)");
    EXPECT_TRUE(viewModel.offersSaveAsTemplate());
    detail.list.isTemplate = true;
    viewModel.setContent(detail, {});
    EXPECT_FALSE(viewModel.offersSaveAsTemplate());
    EXPECT_EQ(viewModel.deleteListMessage(), u"「周末露营」以及它的全部条目都会被删除。");
}

TEST(ChecklistDetailContent, TheEmojiSheetMarksOnlyTheExactEmojiOfItsEntry)
{
    ChecklistEntry withEmoji = entry(1, u"证件"_qs);
    withEmoji.emoji = u"🛂"_qs;
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detailOf({withEmoji, entry(2, std::nullopt)}), {});
    const auto highlighted = [&] {
        QStringList marked;
        for (const QVariant &cell : viewModel.emojiCells())
            if (cell.toMap().value(u"highlighted"_qs).toBool())
                marked.append(cell.toMap().value(u"emoji"_qs).toString());
        return marked;
    };
    viewModel.pickEmojiFor(1);
    EXPECT_EQ(viewModel.emojiCells().size(), 30);
    EXPECT_EQ(highlighted(), QStringList{u"🛂"_qs});
    // No emoji of its own: nothing marked, not even the default "📌".
    viewModel.pickEmojiFor(2);
    EXPECT_TRUE(highlighted().isEmpty());
}

TEST(ChecklistDetailContent, AStaleMoveChangesNothing)
{
    ChecklistDetailViewModel viewModel;
    viewModel.setContent(detailOf({entry(1, u"A"_qs), entry(2, u"A"_qs)}), {});
    const QStringList before = rowKeys(viewModel);
    // Offsets count within group A, which has 0 and 1. Source 2 does not exist, and target 3 lies
    // beyond 2, the place after the last entry. The third call names an unknown category, and the
    // last one drops entry 1 from row 2 onto row 1.
    viewModel.moveItems(u"A"_qs, {2}, 0);
    viewModel.moveItems(u"A"_qs, {0}, 3);
    viewModel.moveItems(u"无此分类"_qs, {0}, 1);
    viewModel.dropEntry(2, 1); // onto the header
    EXPECT_EQ(rowKeys(viewModel), before);
}

// Taps, menus and drags change what they touch in place; whatever was done, the screen shows what a
// screen handed the same entries at once shows, and views that followed the models hold the same.
TEST(ChecklistDetailContent, AfterAnyEditsTheRowsAreWhatAFreshScreenShows)
{
    // A fixed seed makes each run take the same steps, so a failure at a given step can be
    // repeated.
    QRandomGenerator random(29);
    const QList<std::optional<QString>> categories{u"证件"_qs, u"衣物"_qs, u"零食"_qs, u"药品"_qs, std::nullopt};
    const QList<ChecklistCategory> table{{u"衣物"_qs, u"#CBBFD9"_qs}, {u"证件"_qs, u"#7B96B5"_qs}};
    const auto newItems = [&] {
        QList<ChecklistEntry> items;
        // There are at most 23 entries with ids from 1 up, so the 99 used below never exists; no
        // entries at all is a possible draw too. The states 0 to 3 include both flags at once.
        for (int i = 0, count = int(random.bounded(24)); i < count; ++i)
            items.append(entry(i + 1, categories.at(random.bounded(categories.size())), int(random.bounded(4))));
        return items;
    };
    const QStringList emoji{u"🔥"_qs, u""_qs, u"🎒"_qs};
    const QStringList targets{u"证件"_qs, u"零食"_qs, u"其他"_qs, u"新分类"_qs};

    ChecklistDetailViewModel screen;
    // The testers check each model's signals against its contents and abort at the first breach.
    // They are declared after the view model, so they are destroyed before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (KeyedListModel *model : {screen.rows(), screen.tabs(), screen.cells()})
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    // The followers are attached before the first setContent(), so they go through each change
    // from the first filling on.
    ModelFollower rowsView(*screen.rows()), tabsView(*screen.tabs()), cellsView(*screen.cells());
    screen.setContent(detailOf(newItems()), table);
    for (int step = 0; step < 600; ++step) {
        const QList<ChecklistEntry> &items = screen.items();
        // About one draw in ten takes the unknown id 99, as does each draw on an empty list, to
        // cover edits of an entry that is not there. The id is copied out before the edit changes
        // the entries.
        const qint64 id = items.isEmpty() || random.bounded(10) == 0 ? 99 : items.at(random.bounded(items.size())).id;
        // Status changes take three of the nine draws. Those left to default, 7 and 8, replace the
        // whole content one time in five, which makes about 27 of the 600 steps.
        switch (random.bounded(9)) {
        case 0:
        case 1:
        case 2:
            screen.cycleStatus(id);
            break;
        case 3:
            screen.cyclePriority(id);
            break;
        case 4:
            screen.applyEmoji(emoji.at(random.bounded(emoji.size())), id);
            break;
        case 5:
            screen.moveToCategory(id, targets.at(random.bounded(targets.size())));
            break;
        case 6:
            if (!screen.groups().isEmpty()) {
                const ChecklistGroup &group = screen.groups().at(random.bounded(screen.groups().size()));
                const auto size = quint32(group.items.size());
                screen.moveItems(group.category, {qsizetype(random.bounded(size))},
                                 qsizetype(random.bounded(size + 1)));
            }
            break;
        default:
            if (random.bounded(5) == 0)
                screen.setContent(detailOf(newItems()), table);
        }
        // A view model built from scratch is the measure: it gets the entries as they now stand
        // and must arrive at the same rows. An update in place that leaves something out therefore
        // shows at the very step that caused it.
        ChecklistDetailViewModel fresh;
        fresh.setContent(detailOf(screen.items()), table);
        ASSERT_EQ(screen.rows()->rows(), fresh.rows()->rows()) << "step " << step;
        ASSERT_EQ(screen.tabs()->rows(), fresh.tabs()->rows()) << "step " << step;
        ASSERT_EQ(screen.cells()->rows(), fresh.cells()->rows()) << "step " << step;
        ASSERT_EQ(screen.groups(), fresh.groups()) << "step " << step;
        ASSERT_EQ(screen.categoryNames(), fresh.categoryNames()) << "step " << step;
        ASSERT_EQ(screen.subtitleText(), fresh.subtitleText()) << "step " << step;
        ASSERT_EQ(screen.checkedCountText() + screen.pendingCountText() + screen.naCountText(),
                  fresh.checkedCountText() + fresh.pendingCountText() + fresh.naCountText());
        for (const ChecklistGroup &group : fresh.groups()) {
            const QString section = u"group-"_qs + group.category;
            ASSERT_EQ(screen.rowIndexForSection(section), fresh.rowIndexForSection(section)) << "step " << step;
        }
        for (const KeyedListModel::Row &row : fresh.rows()->rows()) {
            if (row.values.at(0) == u"entry"_qs) {
                // The names a row offers depend on the categories of the other entries too, so a
                // single edit can change them in rows it did not touch. Each row is found by its
                // entry's id in both models.
                const qint64 entryId = row.values.at(4).toLongLong();
                const auto movable = [&](ChecklistDetailViewModel &of) {
                    return of.rows()
                        ->rows()
                        .at(of.rowIndexForEntry(entryId))
                        .values.at(3)
                        .value<ChecklistItemRowContent>()
                        .movableCategories();
                };
                ASSERT_EQ(movable(screen), movable(fresh)) << "step " << step;
            }
        }
        // A row changed without the matching signal would leave the follower with the old one and
        // differ here.
        ASSERT_EQ(rowsView.rows(), screen.rows()->rows()) << "step " << step;
        ASSERT_EQ(tabsView.rows(), screen.tabs()->rows()) << "step " << step;
        ASSERT_EQ(cellsView.rows(), screen.cells()->rows()) << "step " << step;
    }
}

// Against the stand-in server.

class ChecklistDetail : public ::testing::Test {
protected:
    // This only connects the view model with the app state and the list. Nothing is requested
    // until load(), and the request counts in the tests depend on that.
    void open(qint64 id)
    {
        viewModel.setAppState(&fixture.state());
        viewModel.setListId(id);
    }
    void load() { QCoro::waitFor(viewModel.load()); }
    // Waits until every change has left and what it started has ended.
    bool settled()
    {
        return waitUntil([&] { return viewModel.writesRunning() == 0; });
    }
    // Asks the server again, past the view model, to tell what was stored from what is only shown.
    // An id the list does not have gives a default entry.
    ChecklistEntry serverEntry(qint64 id)
    {
        // Read as the screen reads it: the server's flags are numbers.
        const QByteArray answer = awaitTask(fixture.api().rawData(listPath(viewModel.listId())));
        for (const ChecklistEntry &item : CLDecoder::decodeDetail(answer).items)
            if (item.id == id)
                return item;
        return {};
    }
    qint64 entryNamed(const QString &content)
    {
        for (const ChecklistEntry &item : viewModel.items())
            if (item.content == content)
                return item.id;
        return 0;
    }

    // Declared before the view model and so destroyed after it: open() hands the view model a
    // pointer to the state held in here.
    ChecklistDetailTestApp fixture;
    ChecklistDetailViewModel viewModel;
};

TEST_F(ChecklistDetail, LoadsTheSeededListWithItsGroupsCountsAndTabs)
{
    fixture.app.server.seedDemo(QDateTime::currentDateTime());
    open(fixture.listNamed(u"春节回成都"_qs));
    load();
    EXPECT_FALSE(viewModel.loading());
    EXPECT_FALSE(viewModel.notice()->shown());
    EXPECT_EQ(viewModel.title(), u"春节回成都");
    // 2 of 6 is 33.3, shown as 33%. The seeded dates depend on the current day, so the text is
    // compared only up to them.
    EXPECT_TRUE(viewModel.subtitleText().startsWith(u"2/6 · 33% · 📍 成都 · 📅 "));
    EXPECT_EQ(viewModel.checkedCountText(), u"2/6");
    EXPECT_EQ(viewModel.pendingCountText(), u"3");
    EXPECT_EQ(viewModel.naCountText(), u"1");
    // Six groups hold one entry each. The two with a ticked entry lead; the not-needed one ranks
    // among the open ones by its place in the list.
    EXPECT_THAT(tabTexts(viewModel),
                ElementsAre(u"证件 1/1", u"资金 1/1", u"药品 0/1", u"衣物 0/1", u"洗漱 0/1", u"打包 0/1"));
    EXPECT_FALSE(viewModel.categories().isEmpty());
    EXPECT_EQ(viewModel.categoryNames().mid(0, viewModel.categories().size()), viewModel.categoryTable());
    // Both requests left before either answer was in.
    EXPECT_EQ(fixture.requestsTo("GET", listPath(viewModel.listId())).size(), 1);
    EXPECT_EQ(fixture.requestsTo("GET", u"/api/checklists/categories"_qs).size(), 1);
}

TEST_F(ChecklistDetail, AnUnknownListShowsTheServersAnswerOverAnEmptyScreen)
{
    open(987);
    load();
    EXPECT_FALSE(viewModel.loading());
    EXPECT_TRUE(viewModel.notice()->shown());
    EXPECT_TRUE(viewModel.notice()->isError());
    EXPECT_TRUE(viewModel.notice()->text().startsWith(u"/api/checklists/lists/987 请求失败：404"));
    EXPECT_EQ(viewModel.title(), u"清单");
    EXPECT_EQ(viewModel.subtitleText(), u"0/0 · 0%");
    EXPECT_THAT(rowKeys(viewModel), ElementsAre(u"summary", u"add"));
    EXPECT_FALSE(viewModel.canEdit());
}

TEST_F(ChecklistDetail, FailingCategoriesApplyNothingAndShowTheirError)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    // This plans one failure for the next request to this path alone. The list's own request
    // succeeds, and still its entries are not applied: a load takes both answers or neither.
    fixture.app.server.failNext(1, 500, R"({"error":"分类表坏了"})", u"/api/checklists/categories"_qs);
    load();
    EXPECT_FALSE(viewModel.loading());
    EXPECT_FALSE(viewModel.hasList());
    EXPECT_THAT(rowKeys(viewModel), ElementsAre(u"summary", u"add"));
    EXPECT_EQ(viewModel.notice()->text(), u"/api/checklists/categories 请求失败：500 分类表坏了");

    load();
    ASSERT_TRUE(viewModel.hasList());
    fixture.app.server.failNext(1, 500, R"({"error":"分类表坏了"})", u"/api/checklists/categories"_qs);
    load();
    // A failed reload leaves in place what the earlier load showed.
    EXPECT_EQ(viewModel.items().size(), 1);
}

TEST_F(ChecklistDetail, AnOlderLoadThatEndsLastChangesNothing)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}, {u"充电器"_qs, u"电子"_qs}});
    open(id);
    load();
    // Only the categories of the older load are held back, so it already has its list answer with
    // two entries while the load as a whole is still open.
    fixture.app.server.delayNext(1, 1500, u"/api/checklists/categories"_qs);
    QCoro::Task<> older = viewModel.load();
    // The older load must have asked for the list before the entry is deleted; otherwise it could
    // get the short list itself, and the last check would prove nothing. The count is 2 because
    // the first load sent one as well.
    ASSERT_TRUE(waitUntil([&] { return fixture.requestsTo("GET", listPath(id)).size() == 2; }));
    awaitTask(deleteChecklistItem(fixture.api(), id, entryNamed(u"电脑"_qs)));
    load();
    EXPECT_EQ(viewModel.items().size(), 1);
    // The older load now ends with its outdated two entries. A newer load has finished since, so
    // they must be dropped.
    QCoro::waitFor(std::move(older));
    EXPECT_EQ(viewModel.items().size(), 1);
}

TEST_F(ChecklistDetail, ThreeStatusTapsSendCheckedNaAndUncheckedInTurn)
{
    fixture.app.server.seedDemo(QDateTime::currentDateTime());
    open(fixture.listNamed(u"春节回成都"_qs));
    load();
    const qint64 medicine = entryNamed(u"退烧药和创可贴"_qs);
    for (int tap = 0; tap < 3; ++tap)
        viewModel.cycleStatus(medicine);
    ASSERT_TRUE(settled());
    EXPECT_THAT(fixture.bodiesTo("PUT", itemPath(viewModel.listId(), medicine)),
                ElementsAre(uR"({"status":"checked"})", uR"({"status":"na"})", uR"({"status":"unchecked"})"));
    EXPECT_FALSE(viewModel.notice()->shown());
    // No reload after a success.
    EXPECT_EQ(fixture.requestsTo("GET", listPath(viewModel.listId())).size(), 1);
    EXPECT_EQ(serverEntry(medicine).status(), ChecklistItemStatus::unchecked);
}

TEST_F(ChecklistDetail, ChangesOfOneEntryLeaveOneAtATimeSoTheLastChoiceWins)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    // The delay holds the first request while the later changes are made. If they were sent side
    // by side, the held "checked" could be stored after "na" and undo it.
    fixture.app.server.delayNext(1, 800, itemPath(id, laptop));
    viewModel.cycleStatus(laptop);
    viewModel.cycleStatus(laptop);
    viewModel.cyclePriority(laptop);
    EXPECT_EQ(viewModel.items().constFirst().status(), ChecklistItemStatus::na);
    ASSERT_TRUE(settled());
    EXPECT_THAT(fixture.bodiesTo("PUT", itemPath(id, laptop)),
                ElementsAre(uR"({"status":"checked"})", uR"({"status":"na"})", uR"({"priority":"optional"})"));
    const ChecklistEntry stored = serverEntry(laptop);
    EXPECT_EQ(stored.status(), ChecklistItemStatus::na);
    EXPECT_EQ(stored.priority, u"optional");
}

TEST_F(ChecklistDetail, ARefusedStatusShowsAtOnceThenTheErrorThenTheReloadPutsItBack)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    fixture.app.server.failNext(1, 500, R"({"error":"写入失败"})", itemPath(id, laptop));
    viewModel.cycleStatus(laptop);
    EXPECT_EQ(cellRoles(viewModel), QStringList{u"income"_qs});
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewModel.notice()->text(), itemPath(id, laptop) + u" 请求失败：500 写入失败");
    EXPECT_EQ(cellRoles(viewModel), QStringList{u"surfaceAlt"_qs});
    // One request comes from load() and one from the reload that followed the refusal.
    EXPECT_EQ(fixture.requestsTo("GET", listPath(id)).size(), 2);
}

TEST_F(ChecklistDetail, WithTheServerGoneTheReloadsErrorReplacesTheFirstAndTheLocalStatusStays)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    fixture.app.server.failNext(1, 500, R"({"error":"写入失败"})", itemPath(id, laptop));
    // This failure is planned after the first load, which would otherwise have used it up. It
    // meets the reload that the refused write starts, so no entries arrive to replace the shown
    // ones and the tick stays.
    fixture.app.server.failNext(1, 503, R"({"error":"维护中"})", listPath(id));
    viewModel.cycleStatus(laptop);
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewModel.notice()->text(), listPath(id) + u" 请求失败：503 维护中");
    EXPECT_EQ(cellRoles(viewModel), QStringList{u"income"_qs});
}

TEST_F(ChecklistDetail, ARefusedCategoryShowsTheServersTextThenReloads)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    fixture.app.server.failNext(1, 400, R"({"error":"分类名太长"})", itemPath(id, laptop));
    viewModel.moveToCategory(laptop, u"证件"_qs);
    // The laptop is the only entry, so "电子" vanishes with the move and the new header stands right
    // below the summary, at 1.
    EXPECT_EQ(viewModel.rowIndexForSection(u"group-证件"_qs), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewModel.notice()->text(), itemPath(id, laptop) + u" 请求失败：400 分类名太长");
    EXPECT_EQ(viewModel.rowIndexForSection(u"group-证件"_qs), -1);
    EXPECT_EQ(viewModel.items().constFirst().category, u"电子");
}

TEST_F(ChecklistDetail, EmojiAndCategoryGoOutAsOneKeyEach)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    viewModel.applyEmoji(u"💻"_qs, laptop);
    viewModel.moveToCategory(laptop, u"工作"_qs);
    EXPECT_EQ(viewModel.items().constFirst().emoji, u"💻");
    EXPECT_THAT(tabTexts(viewModel), ElementsAre(u"工作 0/1"));
    ASSERT_TRUE(settled());
    // Two changes of one entry are not merged: each leaves as a request with its own key, in the
    // order in which they were made.
    EXPECT_THAT(fixture.bodiesTo("PUT", itemPath(id, laptop)),
                ElementsAre(uR"({"emoji":"💻"})", uR"({"category":"工作"})"));
    EXPECT_EQ(serverEntry(laptop).category, u"工作");
}

struct PriorityCase {
    const char *raw;
    const char *next;
};

// ChecklistDetail already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ChecklistDetailPriority : public ChecklistDetail, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(ChecklistDetailPriority, ATapSendsTheNextPriority)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs);
    // The server's answer names the priority under test, known or not.
    const QByteArray answer = R"({"list":{"id":)" + QByteArray::number(id) + R"(,"name":"出差"},"items":[{"id":)" +
                              QByteArray::number(laptop) +
                              R"(,"list_id":1,"content":"电脑","category":"电子","priority":")" + GetParam().raw +
                              R"("}]})";
    // With status 200, failNext() plants an answer rather than a failure: the next read of the
    // list gets this body, so the view model meets a priority that was never stored.
    fixture.app.server.failNext(1, 200, answer, listPath(id));
    load();
    viewModel.cyclePriority(laptop);
    EXPECT_EQ(viewModel.items().constFirst().priority, QString::fromUtf8(GetParam().next));
    ASSERT_TRUE(settled());
    EXPECT_EQ(fixture.bodiesTo("PUT", itemPath(id, laptop)),
              QStringList{uR"({"priority":")" + QString::fromUtf8(GetParam().next) + u"\"}"});
}

// An unknown priority is stepped on from as if it were "normal", so "urgent" goes to "optional".
INSTANTIATE_TEST_SUITE_P(Cycle, ChecklistDetailPriority,
                         ::testing::Values(PriorityCase{"essential", "important"}, PriorityCase{"important", "normal"},
                                           PriorityCase{"normal", "optional"}, PriorityCase{"optional", "essential"},
                                           PriorityCase{"urgent", "optional"}),
                         [](const ::testing::TestParamInfo<PriorityCase> &info) {
                             return std::string(info.param.raw);
                         });

TEST_F(ChecklistDetail, MovingTheThirdEntryToTheTopSendsEveryEntryInGroupedOrder)
{
    const qint64 id = fixture.makeList(
        u"出差"_qs,
        {{u"电脑"_qs, u"电子"_qs}, {u"雨伞"_qs, std::nullopt}, {u"充电器"_qs, u"电子"_qs}, {u"耳机"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"电脑"_qs), umbrella = entryNamed(u"雨伞"_qs), charger = entryNamed(u"充电器"_qs),
                 phones = entryNamed(u"耳机"_qs);
    // Offsets count within "电子", where 耳机 is at 2 although it is fourth in the list. The move also
    // brings the whole list into grouped order, so 雨伞, until now second, goes behind the three of
    // "电子".
    viewModel.moveItems(u"电子"_qs, {2}, 0);
    QList<qint64> order;
    for (const ChecklistEntry &item : viewModel.items())
        order.append(item.id);
    EXPECT_EQ(order, (QList<qint64>{phones, laptop, charger, umbrella}));
    EXPECT_EQ(cellRoles(viewModel).size(), 4);
    ASSERT_TRUE(settled());
    const auto item = [](qint64 entryId, const char16_t *category) -> QString {
        return u"{\"category\":\"" + QString::fromUtf16(category) + u"\",\"id\":" + QString::number(entryId) + u'}';
    };
    // The body names the entries in their new order, each with its category; 雨伞, which had none,
    // goes out under "其他".
    EXPECT_EQ(fixture.bodiesTo("POST", listPath(id) + u"/reorder"),
              QStringList{u"{\"items\":[" + item(phones, u"电子") + u',' + item(laptop, u"电子") + u',' +
                          item(charger, u"电子") + u',' + item(umbrella, u"其他") + u"]}"});
    EXPECT_FALSE(viewModel.notice()->shown());
}

TEST_F(ChecklistDetail, ADropWithinAGroupMovesOnceAndAStaleOneSendsNothing)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}, {u"充电器"_qs, u"电子"_qs}});
    open(id);
    load();
    // Rows: summary, header, 电脑, 充电器, add. Dropping 电脑 on 充电器's place puts it last.
    viewModel.dropEntry(2, 3);
    EXPECT_THAT(rowKeys(viewModel).mid(2, 2),
                ElementsAre(QString::number(entryNamed(u"充电器"_qs)), QString::number(entryNamed(u"电脑"_qs))));
    viewModel.dropEntry(2, 4); // onto the add row: outside the group
    // The group has only the offsets 0 and 1, so 5 names no entry. Of the three calls just the
    // first reaches the server.
    viewModel.moveItems(u"电子"_qs, {5}, 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(fixture.requestsTo("POST", listPath(id) + u"/reorder").size(), 1);
}

TEST_F(ChecklistDetail, DeletingAnEntryReloadsAndAFailedDeleteKeepsIt)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"<b>电脑</b>"_qs, u"电子"_qs}, {u"充电器"_qs, u"电子"_qs}});
    open(id);
    load();
    const qint64 laptop = entryNamed(u"<b>电脑</b>"_qs);
    viewModel.askDeleteItem(laptop);
    EXPECT_EQ(viewModel.deleteItemMessage(), u"「<b>电脑</b>」将被永久删除。");
    fixture.app.server.failNext(1, 500, R"({"error":"删不掉"})", itemPath(id, laptop));
    // The wrapper gives the deletion a result for awaitTask() to return. The captured this lives
    // in the lambda object, not in the coroutine, and that object lasts until the end of the full
    // expression, by which time the wait is over.
    awaitTask([this]() -> QCoro::Task<bool> {
        co_await viewModel.deleteItem(viewModel.items().constFirst());
        co_return true;
    }());
    EXPECT_EQ(viewModel.items().size(), 2);
    EXPECT_EQ(viewModel.notice()->text(), itemPath(id, laptop) + u" 请求失败：500 删不掉");

    // The entry given to askDeleteItem() is still remembered after the direct call failed, so
    // confirming deletes that one. The planned failure is used up, and this second request
    // succeeds.
    viewModel.confirmDeleteItem();
    ASSERT_TRUE(waitUntil([&] { return viewModel.items().size() == 1; }));
    EXPECT_EQ(fixture.requestsTo("DELETE", itemPath(id, laptop)).size(), 2);
}

TEST_F(ChecklistDetail, SavingAsATemplateSendsTheTrimmedNameOrNoneAndShowsTheServersName)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {{u"电脑"_qs, u"电子"_qs}});
    open(id);
    load();
    viewModel.prepareSaveAsTemplate();
    // The blanks and the line break are cut for the request only. The field keeps what was typed,
    // as the last check shows with a name of blanks alone.
    viewModel.setTemplateName(u"  出差模板\n"_qs);
    QCoro::waitFor(viewModel.saveAsTemplate());
    EXPECT_EQ(viewModel.notice()->text(), u"已保存为模板「出差模板」");
    EXPECT_FALSE(viewModel.notice()->isError());
    viewModel.setTemplateName(u"   "_qs);
    QCoro::waitFor(viewModel.saveAsTemplate());
    EXPECT_THAT(fixture.bodiesTo("POST", listPath(id) + u"/save-as-template"),
                ElementsAre(uR"({"name":"出差模板"})", u"{}"));
    // With no name the server names the copy itself; the notice shows that name.
    EXPECT_TRUE(viewModel.notice()->text().startsWith(u"已保存为模板「"));
    EXPECT_NE(viewModel.notice()->text(), u"已保存为模板「」");
    // No reload.
    EXPECT_EQ(fixture.requestsTo("GET", listPath(id)).size(), 1);
    EXPECT_EQ(viewModel.templateName(), u"   ");
}

TEST_F(ChecklistDetail, DeletingTheListSignalsTheScreenToLeaveAndAFailureStays)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {});
    open(id);
    load();
    // The spy counts the signal on which the screen leaves. It has to be attached before the first
    // deletion, because a spy does not see signals sent earlier.
    QSignalSpy left(&viewModel, &ChecklistDetailViewModel::listDeleted);
    fixture.app.server.failNext(1, 500, R"({"error":"删不掉"})", listPath(id));
    QCoro::waitFor(viewModel.deleteList());
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(viewModel.notice()->isError());
    // The single planned failure is used up, so the same call now succeeds and the signal comes
    // once.
    QCoro::waitFor(viewModel.deleteList());
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(fixture.listNamed(u"出差"_qs), 0);
}

} // namespace
