/*
 * Loads small QML snippets of the insurance components into a test screen and checks what they
 * show and what they hand back to their page. The fixture owns a TestApp; withState() launches it
 * and passes its state in as a property, while snippets that need no state load without one. Tests
 * find items by object name, click them or set properties, and read the outcome from the page or
 * the item. Where the day matters, the state's clock is set before the snippet loads.
 */
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QDate>
#include <QQuickItem>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class InsuranceSharedViews : public ScreenTest {
protected:
    // The key has to match the snippets' required property appState, without which the page can't
    // be created.
    QVariantMap withState() { return {{u"appState"_qs, QVariant::fromValue(&app.launch())}}; }
    QString textOf(const QString &objectName) { return item(objectName)->property("text").toString(); }

    TestApp app;
};

// The page owns the date and the field gets it by binding, so an edit lasts because onEdited
// writes the value back; edits counts those calls.
const QByteArray dateField = R"(import Lumora.State
import Lumora.Insurance
Item {
    id: page
    required property AppState appState
    property var date
    property int edits: 0

    InsuranceDateField {
        objectName: "field"
        width: 300
        appState: page.appState
        label: "生效日期"
        hint: "保单上的起保日"
        date: page.date
        onEdited: value => {
            page.edits += 1;
            page.date = value;
        }
    }
})";

TEST_F(InsuranceSharedViews, ChoosingADateSetsTodayAndClearingGoesBack)
{
    QVariantMap properties = withState();
    // Half an hour before midnight, so a date taken in a zone ahead of the local one would come
    // out as 6 March.
    app.state().clock().setNow(QDateTime(QDate(2027, 3, 5), QTime(23, 30)));
    QQuickItem *page = loadSnippet(dateField, properties);
    ASSERT_TRUE(page);
    EXPECT_TRUE(item(u"field.choose"_qs)->isVisible());
    EXPECT_FALSE(item(u"field.clear"_qs)->isVisible());
    EXPECT_FALSE(item(u"field.picker"_qs)->isVisible());

    screen().click(item(u"field.choose"_qs));
    EXPECT_EQ(page->property("edits").toInt(), 1);
    EXPECT_EQ(page->property("date").toDate(), QDate(2027, 3, 5));
    EXPECT_FALSE(item(u"field.choose"_qs)->isVisible());
    EXPECT_TRUE(item(u"field.picker"_qs)->isVisible());
    EXPECT_EQ(textOf(u"field.picker.text"_qs), u"2027年3月5日"_qs);

    screen().click(item(u"field.clear"_qs));
    EXPECT_EQ(page->property("edits").toInt(), 2);
    // Clearing has to leave no value at all: a QVariant holding a null QDate would still be valid
    // and fail here.
    EXPECT_FALSE(page->property("date").isValid());
    EXPECT_TRUE(item(u"field.choose"_qs)->isVisible());
}

TEST_F(InsuranceSharedViews, AValueTheCallerSetsIsNoEdit)
{
    QQuickItem *page = loadSnippet(dateField, withState());
    ASSERT_TRUE(page);
    // The change comes from the caller's side: the binding carries it into the field, and it must
    // not return through onEdited.
    page->setProperty("date", QDate(2026, 12, 1));
    screen().settle();
    EXPECT_EQ(page->property("edits").toInt(), 0);
    EXPECT_EQ(textOf(u"field.picker.text"_qs), u"2026年12月1日"_qs);
}

const QByteArray infoRows = R"(import Lumora.Insurance
Column {
    width: 300
    InsuranceInfoRow { objectName: "empty"; label: "投保人"; value: "" }
    InsuranceInfoRow { objectName: "markup"; label: "备注"; value: "<b>粗</b>" }
})";

TEST_F(InsuranceSharedViews, AnInfoRowShowsADashForNothingAndMarkupAsText)
{
    ASSERT_TRUE(loadSnippet(infoRows));
    // Both rows share this object name, so they are told apart by position: 0 is the empty row, 1
    // the one with markup.
    const QList<QQuickItem *> values = screen().findAll(u"infoRowValue"_qs);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0]->property("text").toString(), u"-"_qs);
    EXPECT_EQ(values[1]->property("text").toString(), u"<b>粗</b>"_qs);
    // The text property holds the same string in any format, so it takes this check to show that
    // the tags are drawn as characters.
    EXPECT_EQ(values[1]->property("textFormat").toInt(), int(Qt::PlainText));
}

TEST_F(InsuranceSharedViews, TheRenewalBadgeCountsFromTodayOfTheClock)
{
    QVariantMap properties = withState();
    app.state().clock().setNow(QDateTime(QDate(2027, 3, 5), QTime(9, 0)));
    QQuickItem *page = loadSnippet(R"(import Lumora.State
import Lumora.Insurance
Item {
    id: page
    required property AppState appState
    InsuranceRenewalBadge { objectName: "soon"; appState: page.appState; renewalDate: "2027-03-12T00:00:00Z" }
    InsuranceRenewalBadge { objectName: "none"; appState: page.appState; renewalDate: "" ; compact: true }
})",
                                   properties);
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(u"soon"_qs), u"还有 7 天"_qs);
    EXPECT_FALSE(item(u"none"_qs)->isVisible());
    // The snippet stays loaded, so the badge has to follow the clock by itself. From 5 to 12 March
    // were 7 days; 13 March is 1 day past.
    app.state().clock().setNow(QDateTime(QDate(2027, 3, 13), QTime(9, 0)));
    screen().settle();
    EXPECT_EQ(textOf(u"soon"_qs), u"已逾期 1 天"_qs);
}

TEST_F(InsuranceSharedViews, APickerRowIsCaptionedByItsLabel)
{
    ASSERT_TRUE(loadSnippet(R"(import Lumora.Insurance
Item {
    InsurancePickerRow {
        objectName: "kind"
        width: 300
        label: "材料类型"
        selection: "video"
        options: [{ id: "text", label: "文本" }, { id: "image", label: "图片" }]
    }
})"));
    EXPECT_EQ(item(u"kind"_qs)->property("title").toString(), u"材料类型"_qs);
    // "video" is none of the option ids, so no row is selected, yet the selection is kept and not
    // reset.
    EXPECT_EQ(item(u"kind"_qs)->property("selectedIndex").toInt(), -1);
    EXPECT_EQ(item(u"kind"_qs)->property("selection").toString(), u"video"_qs);
}

} // namespace
