/*
 * Checks how a recurring bill is booked by hand for a chosen day, first through the model and then
 * through the QML sheet. The plain tests cover the preview sentence and the word and sign of the
 * amount, without a screen. The screen tests fix the clock, load a small page that holds the sheet
 * and collects the days it emits, and drive the sheet by clicks and keys. The page's list is the
 * evidence: a day lands there on confirming, and neither picking a day nor leaving the sheet may
 * add one.
 */
#include "Features/Finance/FinanceRecurringRunSheetModel.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The stored amount is negative whatever the type, so a test that sees +¥3,200.00 for an income
// proves that the sign comes from the type and not from the number.
Recurring bill(const QString &type, std::optional<QString> note)
{
    Recurring recurring;
    recurring.id = u"r1"_qs;
    recurring.name = u"房租"_qs;
    recurring.type = type;
    recurring.amount = -3200;
    recurring.note = std::move(note);
    recurring.icon = u"🏠"_qs;
    return recurring;
}

struct PreviewCase {
    std::optional<QString> note;
    QString expected;
};

class FinanceRunSheetPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(FinanceRunSheetPreview, FollowsTheNoteOfTheBookedEntry)
{
    EXPECT_EQ(FinanceRecurringRunSheetModel::previewText(bill(u"expense"_qs, GetParam().note), u"2026-12-05"_qs),
              GetParam().expected);
}

// A missing note and an empty one must read alike; neither may drop the dot or the bracket.
INSTANTIATE_TEST_SUITE_P(Notes, FinanceRunSheetPreview,
                         ::testing::Values(PreviewCase{u"十二月"_qs,
                                                       u"将生成一条流水：2026-12-05 · 十二月 (周期账)"_qs},
                                           // Two blanks between the dot and the bracket.
                                           PreviewCase{std::nullopt, u"将生成一条流水：2026-12-05 ·  (周期账)"_qs},
                                           PreviewCase{u""_qs, u"将生成一条流水：2026-12-05 ·  (周期账)"_qs}));

TEST(FinanceRunBill, TheTypeWordAndTheSignFollowTheType)
{
    // A transfer is neither expense nor income here, and it has to fall on the expense side in
    // both word and sign.
    const FinanceRunBill expense(bill(u"transfer"_qs, std::nullopt));
    EXPECT_EQ(expense.typeWord(), u"支出");
    EXPECT_EQ(expense.amount().text(), u"-¥3,200.00");
    EXPECT_FALSE(expense.amount().isIncome());
    const FinanceRunBill income(bill(u"income"_qs, std::nullopt));
    EXPECT_EQ(income.typeWord(), u"收入");
    EXPECT_EQ(income.amount().text(), u"+¥3,200.00");
}

class FinanceRecurringRunSheetTest : public ScreenTest {
protected:
    void SetUp() override
    {
        app.launch();
        // Late December is chosen so that one step to the next month also crosses the year. The
        // time is set before a sheet is opened, because opening reads today from this clock.
        app.state().clock().setNow(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
    }
    // The sheet of the bill on a page that records every handed-back day; opened and at rest.
    QQuickItem *show(const Recurring &recurring)
    {
        // The null transitions leave no animation to wait for. The handler appends to the list
        // instead of replacing it, so a day emitted twice would show up as two entries.
        QQuickItem *page = loadSnippet(R"(
import QtQuick
import Lumora.Finance
Item {
    property alias sheet: runSheet
    property var days: []
    FinanceRecurringRunSheet {
        id: runSheet
        enter: null
        exit: null
        onRun: day => days.push(day)
    }
})");
        if (!page)
            return nullptr;
        // State and bill must be in place before the sheet opens, since the title row, the preview
        // and the starting day are checked straight after opening.
        sheet(page)->setProperty("appState", QVariant::fromValue(&app.state()));
        sheet(page)->setProperty("bill", QVariant::fromValue(FinanceRunBill(recurring)));
        open(page);
        return page;
    }
    // Also called by the tests to open the same sheet a second time, which keeps the bill but has
    // to reset the day.
    void open(QQuickItem *page)
    {
        QMetaObject::invokeMethod(sheet(page), "open");
        screen().settle();
    }
    QObject *sheet(QQuickItem *page) { return page->property("sheet").value<QObject *>(); }
    bool isOpen(QQuickItem *page) { return sheet(page)->property("visible").toBool(); }
    QStringList days(QQuickItem *page) { return page->property("days").toStringList(); }
    QString text(const QString &objectName) { return item(objectName)->property("text").toString(); }

    TestApp app;
};

TEST_F(FinanceRecurringRunSheetTest, ShowsTheBillAndStartsAtToday)
{
    QQuickItem *page = show(bill(u"expense"_qs, std::nullopt));
    ASSERT_TRUE(page);
    EXPECT_EQ(text(u"sheetTitle"_qs), u"周期账入账");
    EXPECT_EQ(text(u"runSheetName"_qs), u"房租");
    EXPECT_EQ(text(u"runSheetType"_qs), u"支出");
    EXPECT_EQ(text(u"runSheetAmount"_qs), u"-¥3,200.00");
    EXPECT_EQ(text(u"runSheetPreview"_qs), u"将生成一条流水：2026-12-20 ·  (周期账)");
    EXPECT_EQ(item(u"runSheetDay"_qs)->property("value").toDate(), QDate(2026, 12, 20));
}

TEST_F(FinanceRecurringRunSheetTest, ADayOfAnotherYearIsHandedBackOnceAndTheSheetCloses)
{
    QQuickItem *page = show(bill(u"income"_qs, u"工资"_qs));
    ASSERT_TRUE(page);
    screen().click(item(u"runSheetDay"_qs));
    screen().click(item(u"runSheetDay.nextMonth"_qs));
    // From 2026-12-20 one step forward shows January 2027, so the cell 3 stands for 2027-01-03.
    screen().click(dayCell(3));
    screen().click(item(u"runSheetDay.confirm"_qs));
    screen().settle();
    EXPECT_EQ(text(u"runSheetPreview"_qs), u"将生成一条流水：2027-01-03 · 工资 (周期账)");
    EXPECT_TRUE(days(page).isEmpty()) << "picking a day books nothing";

    screen().click(item(u"runSheetConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    EXPECT_EQ(days(page), QStringList{u"2027-01-03"_qs});

    // The next opening starts at today again.
    open(page);
    EXPECT_EQ(text(u"runSheetPreview"_qs), u"将生成一条流水：2026-12-20 · 工资 (周期账)");
}

// Covers both ways out in one run. The list is never emptied between the two openings, so the
// single check at the end speaks for both.
TEST_F(FinanceRecurringRunSheetTest, CancelAndEscapeHandNothingBack)
{
    QQuickItem *page = show(bill(u"expense"_qs, std::nullopt));
    ASSERT_TRUE(page);
    screen().click(item(u"sheetLeading"_qs));
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    open(page);
    // Without this check the Escape part could pass on a sheet that had never opened again.
    ASSERT_TRUE(isOpen(page));
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    EXPECT_TRUE(days(page).isEmpty());
}

} // namespace
