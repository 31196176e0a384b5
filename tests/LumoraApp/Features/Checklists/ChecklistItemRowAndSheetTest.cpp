/*
 * Covers how a checklist entry turns into row text, symbols and colours, and how the add-item
 * sheet turns typed text into a request. The row tests build the content object straight from an
 * entry. The sheet tests load a detail view-model from a test server, make it the sheet's
 * presenter and compare the posted bodies, the error text and the close signal.
 */
#include "ChecklistDetailTestSupport.h"
#include "Features/Checklists/ChecklistItemRowContent.h"
#include "Features/Checklists/ChecklistItemSheetViewModel.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// One row of the table: the entry's fields up to priority are input, and everything from symbol on
// is the expected output. The name becomes the suffix of the generated test.
struct RowCase {
    const char *name;
    bool checked;
    bool na;
    std::optional<QString> category;
    std::optional<QString> emoji;
    std::optional<QString> quantity;
    QString priority;
    const char16_t *symbol;
    const char16_t *symbolRole;
    const char16_t *shownEmoji;
    const char16_t *textRole;
    bool struck;
    const char16_t *quantityShown;
    const char16_t *badge;
    const char16_t *badgeColor;
};

class ChecklistItemRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChecklistItemRow, ShowsItsEntry)
{
    const RowCase &c = GetParam();
    ChecklistEntry entry;
    entry.id = 7;
    // The markup must come back as typed, neither stripped nor escaped.
    entry.content = u"<i>护照</i>"_qs;
    entry.checked = c.checked;
    entry.na = c.na;
    entry.category = c.category;
    entry.emoji = c.emoji;
    entry.quantity = c.quantity;
    entry.priority = c.priority;
    const ChecklistItemRowContent row(entry, {});
    EXPECT_EQ(row.entryId(), 7);
    EXPECT_EQ(row.content(), u"<i>护照</i>");
    EXPECT_EQ(row.statusSymbol(), QString::fromUtf16(c.symbol));
    EXPECT_EQ(row.statusColorRole(), QString::fromUtf16(c.symbolRole));
    EXPECT_EQ(row.emoji(), QString::fromUtf16(c.shownEmoji));
    EXPECT_EQ(row.contentColorRole(), QString::fromUtf16(c.textRole));
    EXPECT_EQ(row.struckThrough(), c.struck);
    EXPECT_EQ(row.quantity(), QString::fromUtf16(c.quantityShown));
    EXPECT_EQ(row.priorityBadge(), QString::fromUtf16(c.badge));
    EXPECT_EQ(row.priorityColor(), QString::fromUtf16(c.badgeColor));
}

// The cases pin down which field wins. With both flags set, na beats checked, giving minus.circle;
// only na strikes the text through, while a ticked row is merely dimmed. A missing emoji falls
// back to one for the category, or to the pin without a category, but an empty emoji string stays
// empty. An unknown priority such as urgent gets the normal badge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecklistItemRow,
    ::testing::Values(
        RowCase{"Open", false, false, u"洗漱"_qs, std::nullopt, u"2 件"_qs, u"essential"_qs, u"circle", u"textTertiary",
                u"\U0001F9F4", u"text", false, u"2 件", u"\u2605 必备", u"#F26949"},
        RowCase{"Ticked", true, false, std::nullopt, std::nullopt, u""_qs, u"important"_qs, u"checkmark.circle.fill",
                u"income", u"\U0001F4CC", u"textSecondary", false, u"", u"\u25C6 重要", u"#E89B3F"},
        RowCase{"NotNeeded", false, true, u"杂项"_qs, u"🎒"_qs, std::nullopt, u"optional"_qs, u"minus.circle",
                u"warning", u"🎒", u"textSecondary", true, u"", u"\u25CB 可选", u"#B5B5B5"},
        RowCase{"BothFlags", true, true, u"杂项"_qs, std::nullopt, std::nullopt, u"normal"_qs, u"minus.circle",
                u"warning", u"\U0001F527", u"textSecondary", true, u"", u"\u00B7 普通", u"#8E8E93"},
        RowCase{"UnknownPriorityEmptyEmoji", false, false, u"证件"_qs, u""_qs, std::nullopt, u"urgent"_qs, u"circle",
                u"textTertiary", u"", u"text", false, u"", u"\u00B7 普通", u"#8E8E93"}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

TEST(ChecklistItemRowMenu, OffersEveryCategoryButItsOwn)
{
    ChecklistEntry entry;
    entry.category = u"证件"_qs;
    // When the entry's own category is the only one, there is nowhere to move it and the list is
    // empty.
    EXPECT_TRUE(ChecklistItemRowContent(entry, {u"证件"_qs}).movableCategories().isEmpty());
    EXPECT_EQ(ChecklistItemRowContent(entry, {u"衣物"_qs, u"证件"_qs, u"其他"_qs}).movableCategories(),
              (QStringList{u"衣物"_qs, u"其他"_qs}));
    entry.category.reset();
    // For an entry without a category the empty name is dropped, leaving just the other one.
    EXPECT_EQ(ChecklistItemRowContent(entry, {u""_qs, u"其他"_qs}).movableCategories(), QStringList{u"其他"_qs});
}

TEST(ChecklistItemSheetOptions, PrioritiesShowTheBadgeSymbols)
{
    QStringList labels, values;
    for (const QVariant &option : ChecklistItemSheetViewModel::priorityOptions()) {
        labels.append(option.toMap().value(u"label"_qs).toString());
        values.append(option.toMap().value(u"id"_qs).toString());
    }
    // ElementsAre checks the order as well, so moving an option breaks this test.
    EXPECT_THAT(labels, ElementsAre(u"\u2605 必备", u"\u25C6 重要", u"\u00B7 普通", u"\u25CB 可选"));
    EXPECT_THAT(values, ElementsAre(u"essential", u"important", u"normal", u"optional"));
}

class ChecklistItemSheet : public ::testing::Test {
protected:
    // The order matters: load() must finish before reset(), because reset() picks the preselected
    // category from what the presenter holds by then.
    void openOn(qint64 id)
    {
        detail.setAppState(&fixture.state());
        detail.setListId(id);
        QCoro::waitFor(detail.load());
        sheet.setPresenter(&detail);
        sheet.reset();
    }
    QStringList sentBodies() { return fixture.bodiesTo("POST", listPath(detail.listId()) + u"/items"); }

    // Members are destroyed in reverse order, so the sheet goes before the presenter it was given,
    // and both go before the fixture that owns the state.
    ChecklistDetailTestApp fixture;
    ChecklistDetailViewModel detail;
    ChecklistItemSheetViewModel sheet;
};

TEST_F(ChecklistItemSheet, StartsOnTheFirstCategoryAndSendsTrimmedTextsWithoutEmoji)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {});
    openOn(id);
    // Forgets the requests made while setting up and loading, so the bodies compared below come
    // from the sheet alone.
    fixture.app.server.clearRequests();
    // Guards the constFirst() calls below, which need a non-empty list.
    ASSERT_FALSE(detail.categories().isEmpty());
    EXPECT_EQ(sheet.categoryValue(), detail.categories().constFirst().name);
    EXPECT_EQ(sheet.priorityValue(), u"normal");
    // The options begin with 其他, the choice whose value is empty, although the preselected value
    // is the presenter's first category.
    EXPECT_EQ(sheet.categoryOptions().constFirst().toMap().value(u"label"_qs).toString(), u"其他");
    EXPECT_FALSE(sheet.canAdd());
    sheet.setContent(u"  \n"_qs);
    EXPECT_FALSE(sheet.canAdd());

    sheet.setContent(u" 护照\n"_qs);
    sheet.setCategoryValue(u""_qs); // 其他
    sheet.setPriorityValue(u"important"_qs);
    sheet.setQuantity(u"   "_qs);
    sheet.setNotes(u" 放在包里 "_qs);
    EXPECT_TRUE(sheet.canAdd());
    QCoro::waitFor(sheet.add());
    EXPECT_FALSE(sheet.form()->busy());
    // The empty category and the blank quantity are left out of the body altogether, and the notes
    // lose their outer spaces.
    EXPECT_THAT(sentBodies(), ElementsAre(uR"({"content":"护照","notes":"放在包里","priority":"important"})"));
    // The presenter reloaded before the sheet was done.
    EXPECT_EQ(detail.items().size(), 1);
    // Trimming touches only the request; the field keeps the typed text even after a successful
    // add, until reset() is called.
    EXPECT_EQ(sheet.content(), u" 护照\n");

    // After reset() the category and priority are back at their defaults, which is why the second
    // body carries the first category and normal.
    sheet.reset();
    sheet.setContent(u"充电器"_qs);
    sheet.setQuantity(u" 2 个 "_qs);
    QCoro::waitFor(sheet.add());
    EXPECT_EQ(sentBodies().constLast(), uR"({"category":")" + detail.categories().constFirst().name +
                                            uR"(","content":"充电器","priority":"normal","quantity":"2 个"})");
}

TEST_F(ChecklistItemSheet, ARefusalStaysInTheSheetWithTheTypedText)
{
    const qint64 id = fixture.makeList(u"出差"_qs, {});
    openOn(id);
    QSignalSpy closes(sheet.form(), &FormSheetState::closeRequested);
    sheet.setContent(u"护照"_qs);
    // Just one request fails, so the first add() is refused and the second, with the same text
    // still in place, goes through and asks to close.
    fixture.app.server.failNext(1, 500, R"({"error":"满了"})", listPath(id) + u"/items");
    QCoro::waitFor(sheet.add());
    // The message joins the request path, the status code and the error field of the server's
    // reply.
    EXPECT_EQ(sheet.form()->errorText(), listPath(id) + u"/items 请求失败：500 满了");
    EXPECT_EQ(closes.count(), 0);
    EXPECT_EQ(sheet.content(), u"护照");
    QCoro::waitFor(sheet.add());
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(ChecklistItemSheet, WithoutCategoriesNothingIsPreselected)
{
    ChecklistDetailViewModel empty;
    sheet.setPresenter(&empty);
    sheet.reset();
    // A presenter that never loaded has no categories, so the value is empty and a single option
    // remains.
    EXPECT_EQ(sheet.categoryValue(), u"");
    EXPECT_EQ(sheet.categoryOptions().size(), 1);
}

} // namespace
