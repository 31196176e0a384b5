/*
 * Tests the finance edit sheet on its own, over a hand-made list of fields and without an app
 * state. open() loads a snippet that collects what the sheet reports: saved maps go into an array
 * and confirmed deletions into a counter. The tests work the sheet through taps and keys, then
 * read both together with the sheet's visibility, so that a result handed over twice, or on the
 * wrong path, shows up as well.
 */
#include "Features/Finance/FinanceEditForm.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

class FinanceEditSheetTest : public ScreenTest {
protected:
    // The form over the fields, opened and at rest.
    QQuickItem *open(const QList<FinanceField> &fields, bool deletable)
    {
        // The transitions are set to null so that opening and closing do not depend on an
        // animation. An array and a counter are used because they reveal repeated signals, which a
        // plain flag would hide.
        QQuickItem *page = loadSnippet(R"(
import Lumora.Finance
Item {
    property alias sheet: form
    property var results: []
    property int deletions: 0
    FinanceEditSheet {
        id: form
        title: "编辑"
        enter: null
        exit: null
        onSaved: result => results.push(result)
        onDeleteConfirmed: deletions++
    }
})");
        if (!page)
            return nullptr;
        QObject *sheet = page->property("sheet").value<QObject *>();
        // The fields and the deletable flag are set before the sheet opens, so it opens over the
        // data under test.
        sheet->setProperty("fields", QVariant::fromValue(fields));
        sheet->setProperty("deletable", deletable);
        QMetaObject::invokeMethod(sheet, "open");
        screen().settle();
        return page;
    }
    QObject *sheet(QQuickItem *page) { return page->property("sheet").value<QObject *>(); }
    QVariantList results(QQuickItem *page) { return page->property("results").toList(); }
    bool isOpen(QQuickItem *page) { return sheet(page)->property("visible").toBool(); }
    void pressSave() { screen().click(item(u"sheetTrailing"_qs)); }
};

// The stored type "gone" is deliberately not among the options, which lets the tests tell an
// untouched select row from a picked one. The colour is the first of its two swatches.
const QList<FinanceField> accountFields = {
    {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, u"现金"_qs},
    {u"balance"_qs, u"余额"_qs, FinanceFieldKind::Number, u"100.0"_qs},
    {u"type"_qs,
     u"类型"_qs,
     FinanceFieldKind::Select,
     u"gone"_qs,
     {{u"cash"_qs, u"现金"_qs}, {u"bank"_qs, u"银行卡"_qs}}},
    {u"color"_qs, u"颜色"_qs, FinanceFieldKind::Color, u"#F26949"_qs, {}, {u"#F26949"_qs, u"#34C759"_qs}},
};

TEST_F(FinanceEditSheetTest, SaveHandsTheConvertedMapOnceAndCloses)
{
    QQuickItem *page = open(accountFields, false);
    ASSERT_TRUE(page);
    EXPECT_TRUE(screen().findShown(u"formDelete"_qs).isEmpty());
    screen().click(item(u"formField.name.input"_qs));
    // Select all comes first, so the typed text replaces the old value instead of being added to
    // it.
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u" 钱包 "_qs);
    QList<QQuickItem *> swatches = screen().findShown(u"colorPaletteEntry"_qs);
    ASSERT_EQ(swatches.size(), 2);
    screen().click(swatches.at(1));
    pressSave();
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    ASSERT_EQ(results(page).size(), 1);
    // The map holds converted values: " 钱包 " has lost its outer spaces, the text "100.0" has
    // become the number 100.0, and the untouched type passes through as "gone" although no option
    // has that value.
    EXPECT_EQ(
        results(page).first().toMap(),
        (QVariantMap{
            {u"name"_qs, u"钱包"_qs}, {u"balance"_qs, 100.0}, {u"type"_qs, u"gone"_qs}, {u"color"_qs, u"#34C759"_qs}}));
}

TEST_F(FinanceEditSheetTest, ANumberRowThatIsNoNumberKeepsTheSheetWithTheMessage)
{
    QQuickItem *page = open(accountFields, false);
    ASSERT_TRUE(page);
    screen().click(item(u"formField.balance.input"_qs));
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    // A comma is not accepted as a decimal separator, so "1,5" is refused while "1.5" below is
    // saved as 1.5.
    screen().typeText(u"1,5"_qs);
    pressSave();
    EXPECT_EQ(item(u"formError"_qs)->property("text").toString(), u"「余额」需要填数字");
    EXPECT_TRUE(item(u"formError"_qs)->isVisible());
    EXPECT_TRUE(isOpen(page));
    EXPECT_TRUE(results(page).isEmpty());
    // The refused text stays in the input, so the user can correct it.
    EXPECT_EQ(item(u"formField.balance.input"_qs)->property("text").toString(), u"1,5");

    screen().click(item(u"formField.balance.input"_qs));
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u"1.5"_qs);
    pressSave();
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    ASSERT_EQ(results(page).size(), 1);
    EXPECT_EQ(results(page).first().toMap().value(u"balance"_qs), 1.5);
}

TEST_F(FinanceEditSheetTest, DeleteAsksFirstAndCancelHandsNothingBack)
{
    QQuickItem *page = open(accountFields, true);
    ASSERT_TRUE(page);
    screen().click(item(u"formDelete"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogCancel"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"confirmDialogCancel"_qs).first());
    // Cancel closes only the question; the sheet stays open and can ask again.
    EXPECT_EQ(page->property("deletions").toInt(), 0);
    EXPECT_TRUE(isOpen(page));

    screen().click(item(u"formDelete"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    EXPECT_EQ(page->property("deletions").toInt(), 1);
    // Deleting closes the sheet through its own signal and reports no saved map.
    EXPECT_TRUE(results(page).isEmpty());

    // Reopened, "取消" closes it without a result.
    QMetaObject::invokeMethod(sheet(page), "open");
    screen().settle();
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"sheetLeading"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"sheetLeading"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    EXPECT_TRUE(results(page).isEmpty());
}

TEST_F(FinanceEditSheetTest, ASelectRowWritesOnlyThePick)
{
    QQuickItem *page = open(accountFields, false);
    ASSERT_TRUE(page);
    QQuickItem *picker = item(u"formField.type"_qs);
    // A value that matches no option is shown as an empty selection.
    EXPECT_EQ(picker->findChild<QQuickItem *>(u"pickerSelection"_qs)->property("text").toString(), QString());
    screen().click(item(u"formField.type.picker"_qs));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    ASSERT_EQ(options.size(), 2);
    // The option is found by its index property, so the test does not rely on the order in which
    // the shown items are returned.
    const auto bank = std::find_if(options.begin(), options.end(),
                                   [](QQuickItem *option) { return option->property("index").toInt() == 1; });
    ASSERT_NE(bank, options.end());
    screen().click(*bank);
    EXPECT_EQ(picker->findChild<QQuickItem *>(u"pickerSelection"_qs)->property("text").toString(), u"银行卡");
    pressSave();
    ASSERT_TRUE(waitUntil([&] { return !isOpen(page); }));
    // The result is the option's id "bank", not the label "银行卡" that the picker shows.
    EXPECT_EQ(results(page).first().toMap().value(u"type"_qs).toString(), u"bank");
}

} // namespace
