/*
 * Drives a date and time field the way a user does, inside a loaded QML snippet, and checks what
 * its face shows and what it reports. The fixture fixes the device's time zone, sets the field's
 * value from outside, opens the popup by a click and spins the hour and minute wheels by keys. A
 * confirmed edit travels from the field's `edited` signal through the snippet's handler into a
 * sink object, while a signal spy counts emissions, including zero after a cancel. Expected
 * instants are written in UTC, so the zone in force links them to the hours on screen. The field
 * must be shown before any helper looks up its parts by name.
 */
#include "Components/MonthGrid.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include "LumoraCore/util/Scopes.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

// Takes the field's edits with typed parameters, as a view-model's slots do.
class EditSink : public QObject {
    Q_OBJECT

public:
    // QML calls these two by name, so they have to be invokable. The typed parameter makes the
    // engine convert the edited value to a QDateTime or a QDate on the way in.
    Q_INVOKABLE void dateTimeEdited(const QDateTime &value) { dateTimes.append(value); }
    Q_INVOKABLE void dayEdited(QDate value) { days.append(value); }

    // Appended in order of arrival, so the size also reveals an edit that was reported twice.
    QList<QDateTime> dateTimes;
    QList<QDate> days;
};

// Builds an instant that does not depend on the device's zone. The seconds default to 0, which is
// what a newly picked hour and minute give.
QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

class DateTimeFieldTest : public ScreenTest {
protected:
    // A field on top of the window; `value` is set the way a view-model's binding would set it.
    QQuickItem *showField(const QVariant &value, bool dayOnly = false)
    {
        // The snippet's handler chooses the sink's method by `dayOnly`, so one snippet serves both
        // kinds of field and a test reads only the matching list.
        const QByteArray qml = "Item { property QtObject sink\n"
                               "LMDateTimeField { objectName: \"when\"; label: \"计划时间\"; dayOnly: " +
                               QByteArray(dayOnly ? "true" : "false") +
                               "; onEdited: value => dayOnly ? sink.dayEdited(value) : sink.dateTimeEdited(value) } }";
        // The cast makes the variant hold a plain QObject pointer, matching the snippet's
        // `property QtObject sink`. A failed load returns null, which is why tests assert on the
        // result of this method.
        if (!loadSnippet(qml, {{u"sink"_qs, QVariant::fromValue(static_cast<QObject *>(&sink))}}))
            return nullptr;
        QQuickItem *field = item(u"when"_qs);
        field->setProperty("value", value);
        // Settling lets bindings and layout follow the new value before a test reads the face or
        // clicks.
        screen().settle();
        return field;
    }
    QString faceText() { return item(u"when.text"_qs)->property("text").toString(); }
    bool popupOpen() { return item(u"when"_qs)->property("popupOpen").toBool(); }
    // The number a tumbler's wheel shows in its middle, which can lag behind its currentIndex.
    int shownRow(const QString &name)
    {
        QQuickItem *tumbler = item(name);
        // Picks the row whose vertical centre lies closest to the wheel's own. In a wheel 120 high
        // the middle is 60, so rows centred at 20, 60 and 100 are 40, 0 and 40 away and the second
        // one wins.
        const qreal middle = tumbler->height() / 2;
        QQuickItem *nearest = nullptr;
        qreal distance = 0;
        // The search covers the whole screen and finds the rows of both wheels, so rows outside
        // the named one have to be skipped.
        for (QQuickItem *row : screen().findAll(u"tumblerRow"_qs)) {
            if (!tumbler->isAncestorOf(row) || !row->isVisible())
                continue;
            const qreal d = std::abs(row->mapToItem(tumbler, QPointF(0, row->height() / 2)).y() - middle);
            // `distance` starts at 0, which no row could beat, so the first row is taken whatever
            // its distance.
            if (!nearest || d < distance) {
                nearest = row;
                distance = d;
            }
        }
        // -1 is neither an hour nor a minute, so a wheel without visible rows fails a comparison
        // with an expected time.
        return nearest ? nearest->property("text").toInt() : -1;
    }
    QString shownMonth() { return item(u"when.month"_qs)->property("text").toString(); }
    void open()
    {
        screen().click(item(u"when"_qs));
        screen().settle();
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(popupOpen());
    }
    // Spins a tumbler by a number of steps with the arrow keys, as a keyboard user does.
    void spin(const QString &tumbler, int steps)
    {
        // Keys go to the item with the focus, so the wheel must take it first. Down raises the
        // index and Up lowers it: 8 steps from hour 10 give 18, and -25 steps from minute 30 give
        // 5.
        QQuickItem *t = item(tumbler);
        t->forceActiveFocus();
        for (int i = 0; i < std::abs(steps); ++i)
            screen().pressKey(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        screen().settle();
    }

    // Shanghai is 8 hours ahead of UTC with no daylight saving in these dates, so 02:30 UTC reads
    // 10:30 on the field.
    DeviceZoneScope shanghai{"Asia/Shanghai"};
    EditSink sink;
};

// 2026-12-17 10:30:27 in Shanghai.
const QDateTime stored = utc(2026, 12, 17, 2, 30, 27);

// The stored value carries 27 seconds, which the face leaves out.
TEST_F(DateTimeFieldTest, ShowsItsValueAsTheShortDateAndTime)
{
    ASSERT_TRUE(showField(stored));
    EXPECT_EQ(faceText(), u"12/17 10:30"_qs);
    EXPECT_FALSE(popupOpen());
}

TEST_F(DateTimeFieldTest, OpensOnItsValue)
{
    ASSERT_TRUE(showField(stored));
    open();
    EXPECT_EQ(shownMonth(), u"2026年12月"_qs);
    EXPECT_TRUE(dayCell(17)->property("modelData").value<MonthGridDay>().picked());
    EXPECT_EQ(item(u"when.hour"_qs)->property("currentIndex").toInt(), 10);
    EXPECT_EQ(item(u"when.minute"_qs)->property("currentIndex").toInt(), 30);
    // Both the index and the row on show are checked, since a wheel can hold the right index while
    // another number still stands in its middle.
    EXPECT_EQ(shownRow(u"when.hour"_qs), 10);
    EXPECT_EQ(shownRow(u"when.minute"_qs), 30);
    // 42 cells are six weeks of seven days.
    EXPECT_EQ(screen().findShown(u"dateFieldDay"_qs).size(), 42);
}

TEST_F(DateTimeFieldTest, TheWheelsShowTheValueTheFieldHasWhenItOpens)
{
    // The field begins with an invalid variant and gets its value later, as when data arrives
    // after the screen is built. The wheels must then show that value, not the one from creation.
    QQuickItem *field = showField({});
    ASSERT_TRUE(field);
    field->setProperty("value", stored);
    screen().settle();
    open();
    EXPECT_EQ(shownRow(u"when.hour"_qs), 10);
    EXPECT_EQ(shownRow(u"when.minute"_qs), 30);
    screen().pressKey(Qt::Key_Escape);
    // Set while the popup is closed, so the second opening must move wheels that already stood at
    // 10 and 30.
    field->setProperty("value", utc(2026, 12, 18, 12, 45)); // 20:45
    screen().settle();
    open();
    EXPECT_EQ(shownRow(u"when.hour"_qs), 20);
    EXPECT_EQ(shownRow(u"when.minute"_qs), 45);
}

TEST_F(DateTimeFieldTest, ConfirmingAPickedDayAndTimeReportsOneEditWithThatInstant)
{
    QQuickItem *field = showField(stored);
    ASSERT_TRUE(field);
    QSignalSpy edits(field, SIGNAL(edited(QVariant)));
    open();
    screen().click(item(u"when.nextMonth"_qs));
    // December plus one month has to carry into the next year.
    EXPECT_EQ(shownMonth(), u"2027年1月"_qs);
    screen().click(dayCell(8));
    spin(u"when.hour"_qs, 8);
    spin(u"when.minute"_qs, -25);
    EXPECT_EQ(item(u"when.hour"_qs)->property("currentIndex").toInt(), 18);
    EXPECT_EQ(item(u"when.minute"_qs)->property("currentIndex").toInt(), 5);
    // Up to here the picks live in the popup alone: nothing is emitted and the face keeps the old
    // value.
    EXPECT_EQ(edits.size(), 0) << "spinning is no edit";
    EXPECT_EQ(faceText(), u"12/17 10:30"_qs);

    screen().click(item(u"when.confirm"_qs));
    screen().settle();
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(edits.size(), 1);
    ASSERT_EQ(sink.dateTimes.size(), 1);
    // 18:05 on 8 January in Shanghai is 10:05 UTC. The 27 seconds of the stored value are gone,
    // since a new time was picked.
    EXPECT_EQ(sink.dateTimes.first(), utc(2027, 1, 8, 10, 5));
}

TEST_F(DateTimeFieldTest, ConfirmingWithoutAChangeReportsTheValueItself)
{
    ASSERT_TRUE(showField(stored));
    open();
    screen().click(item(u"when.confirm"_qs));
    ASSERT_EQ(sink.dateTimes.size(), 1);
    // The wheels know hours and minutes only, yet an untouched popup must give back the 27 seconds
    // too. Rebuilding the value from the wheels would report 02:30:00 and fail here.
    EXPECT_EQ(sink.dateTimes.first(), stored);
}

TEST_F(DateTimeFieldTest, CancellingInAnyWayReportsNothingAndTheNextOpeningStartsAgainFromTheValue)
{
    QQuickItem *field = showField(stored);
    ASSERT_TRUE(field);
    QSignalSpy edits(field, SIGNAL(edited(QVariant)));
    // Changes both the day and the hour, so a draft that outlived its popup would show up in
    // either at the next opening.
    const auto pickSomething = [&] {
        screen().click(dayCell(3));
        spin(u"when.hour"_qs, 2);
    };

    open();
    pickSomething();
    screen().click(item(u"when.cancel"_qs));
    screen().settle();
    EXPECT_FALSE(popupOpen());

    open();
    // Day 17 and hour 10 are the value's own. A kept draft would show day 3 and hour 12.
    EXPECT_TRUE(dayCell(17)->property("modelData").value<MonthGridDay>().picked());
    EXPECT_EQ(item(u"when.hour"_qs)->property("currentIndex").toInt(), 10);
    pickSomething();
    screen().pressKey(Qt::Key_Escape);
    screen().settle();
    EXPECT_FALSE(popupOpen());

    open();
    pickSomething();
    // A point 4 in from the left and bottom edges of the root.
    screen().click(screen().root(), QPointF(4, screen().root()->height() - 4)); // outside the popup
    screen().settle();
    EXPECT_FALSE(popupOpen());

    // The spy was set up before the first opening, so this covers the button, the Escape key and
    // the click outside together.
    EXPECT_EQ(edits.size(), 0);
    EXPECT_TRUE(sink.dateTimes.isEmpty());
    EXPECT_EQ(faceText(), u"12/17 10:30"_qs);
}

TEST_F(DateTimeFieldTest, AValueTheCallerSetsIsShownAndIsNoEdit)
{
    QQuickItem *field = showField(stored);
    ASSERT_TRUE(field);
    QSignalSpy edits(field, SIGNAL(edited(QVariant)));
    // 01:00 UTC is 09:00 in Shanghai on the same day.
    field->setProperty("value", utc(2026, 12, 18, 1, 0));
    screen().settle();
    EXPECT_EQ(faceText(), u"12/18 09:00"_qs);

    open();
    field->setProperty("value", utc(2026, 12, 19, 10, 0)); // a pull while the popup is open
    screen().settle();
    // The face follows the caller even while the popup is open, and 10:00 UTC reads 18:00. What
    // the open popup itself shows is not checked.
    EXPECT_EQ(faceText(), u"12/19 18:00"_qs);
    EXPECT_EQ(edits.size(), 0);
}

TEST_F(DateTimeFieldTest, WorksFromTheKeyboard)
{
    QQuickItem *field = showField(stored);
    ASSERT_TRUE(field);
    // Space has to reach the field, so it takes the focus first. After that no click or focus
    // change helps the keys along, so the popup must take them by itself.
    field->forceActiveFocus();
    screen().pressKey(Qt::Key_Space);
    screen().settle();
    ASSERT_TRUE(popupOpen());
    screen().pressKey(Qt::Key_Down);  // a week later
    screen().pressKey(Qt::Key_Right); // and a day
    screen().pressKey(Qt::Key_Return);
    screen().settle();
    EXPECT_FALSE(popupOpen());
    ASSERT_EQ(sink.dateTimes.size(), 1);
    // 17 plus 7 plus 1 is day 25. The hour and minute are untouched, but since the day changed the
    // seconds are 0 here, unlike in a confirmation without any change.
    EXPECT_EQ(sink.dateTimes.first(), utc(2026, 12, 25, 2, 30));
}

TEST_F(DateTimeFieldTest, ReturnOnCancelCancels)
{
    ASSERT_TRUE(showField(stored));
    open();
    screen().click(dayCell(3));
    // Return elsewhere in the popup confirms, as the keyboard test shows. With the focus on the
    // cancel button it has to cancel instead, even with another day picked.
    item(u"when.cancel"_qs)->forceActiveFocus();
    screen().pressKey(Qt::Key_Return);
    screen().settle();
    EXPECT_FALSE(popupOpen());
    EXPECT_TRUE(sink.dateTimes.isEmpty());
}

TEST_F(DateTimeFieldTest, ADaylightSavingGapGivesTheFirstTimeAfterIt)
{
    // Declared before the field is shown, so that the field is built and opened under Berlin time
    // and not the fixture's Shanghai time.
    const DeviceZoneScope berlin{"Europe/Berlin"};
    ASSERT_TRUE(showField(utc(2026, 3, 29, 10, 0))); // 12:00 CEST
    open();
    // From 12:00 the wheels go to 02:30, a time that does not exist on this day because clocks
    // jump from 02:00 to 03:00.
    spin(u"when.hour"_qs, -10);
    spin(u"when.minute"_qs, 30);
    screen().click(item(u"when.confirm"_qs));
    ASSERT_EQ(sink.dateTimes.size(), 1);
    // The result is the first instant after the gap, not 03:30, which would keep the picked
    // minutes.
    EXPECT_EQ(sink.dateTimes.first(), utc(2026, 3, 29, 1, 0)); // 03:00 CEST
}

// The base class's members are built first, so the New York scope is entered after the Shanghai
// one and is left before it. Midnight UTC on 29 February is 19:00 on the 28th in New York, so a
// day that passed through UTC would show up as wrong.
class DayOnlyFieldTest : public DateTimeFieldTest {
protected:
    // A zone west of UTC, where a day read as a local time would slip to the day before.
    DeviceZoneScope newYork{"America/New_York"};
};

TEST_F(DayOnlyFieldTest, ShowsTheDayAndPicksOneWithoutTumblers)
{
    QQuickItem *field = showField(QVariant(QDate(2024, 2, 29)), true);
    ASSERT_TRUE(field);
    QSignalSpy edits(field, SIGNAL(edited(QVariant)));
    EXPECT_EQ(faceText(), u"2024年2月29日"_qs);

    open();
    EXPECT_EQ(shownMonth(), u"2024年2月"_qs);
    EXPECT_TRUE(dayCell(29)->property("modelData").value<MonthGridDay>().picked());
    // A field for days alone must not show the wheels, so the lookup is one that may come back
    // empty.
    EXPECT_TRUE(screen().findShown(u"when.hour"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"when.minute"_qs).isEmpty());
    screen().click(item(u"when.previousMonth"_qs));
    // Day 31 exists in January but not in the month the popup opened on, so the pick depends on
    // the step back having worked.
    screen().click(dayCell(31));
    EXPECT_EQ(edits.size(), 0);
    screen().click(item(u"when.confirm"_qs));
    screen().settle();

    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(edits.size(), 1);
    // Comparing whole lists checks the day and that there was exactly one.
    EXPECT_EQ(sink.days, QList<QDate>{QDate(2024, 1, 31)});
}

TEST_F(DayOnlyFieldTest, ADayTheCallerSetsIsShownAndIsNoEdit)
{
    QQuickItem *field = showField(QVariant(QDate(2024, 2, 29)), true);
    ASSERT_TRUE(field);
    QSignalSpy edits(field, SIGNAL(edited(QVariant)));
    // The new day arrives before the popup has ever been opened, so the grid must open on January
    // 2031 and not on the month it was created with.
    field->setProperty("value", QVariant(QDate(2031, 1, 1)));
    screen().settle();
    EXPECT_EQ(faceText(), u"2031年1月1日"_qs);
    open();
    EXPECT_EQ(shownMonth(), u"2031年1月"_qs);
    screen().pressKey(Qt::Key_Escape);
    EXPECT_EQ(edits.size(), 0);
}

// The year list's cell of a year, once the list shows it.
QQuickItem *shownCell(ScreenHarness &screen, const QString &name, const QString &text)
{
    // Finds a cell by its exact text and returns null if none qualifies, so callers check before
    // they click.
    for (QQuickItem *cell : screen.findShown(name)) {
        const QRectF inWindow = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
        // An item created by a Flickable-based list sits in the list's content item, whose parent
        // is the list itself, hence two steps up.
        QQuickItem *list = cell->parentItem() ? cell->parentItem()->parentItem() : nullptr;
        // Inside a list the whole cell must lie within the list's bounds, as one scrolled half out
        // of view could not be clicked reliably. Cells that are not in a Flickable count by their
        // text alone. The type is tested by name because Qt keeps that class private.
        const bool inList = !list || !list->inherits("QQuickFlickable") ||
                            list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).contains(inWindow);
        if (cell->property("text").toString() == text && inList)
            return cell;
    }
    return nullptr;
}

TEST_F(DayOnlyFieldTest, AYearDecadesAwayIsThreeTapsAway)
{
    QQuickItem *field = showField(QVariant(QDate(2026, 12, 17)), true);
    ASSERT_TRUE(field);
    open();
    int taps = 0;
    screen().click(item(u"when.month"_qs));
    ++taps;
    QQuickItem *years = item(u"when.yearChoice.years"_qs);
    ASSERT_TRUE(years && years->isVisible());
    EXPECT_NE(shownCell(screen(), u"yearChoiceYear"_qs, u"2026"_qs), nullptr) << "the list opens on the year on show";
    EXPECT_EQ(screen().findShown(u"yearChoiceMark"_qs).size(), 1) << "the keys' place in the list is marked";
    // The mouse wheel runs the list back to 1958.
    for (int notch = 0; notch < 20 && !shownCell(screen(), u"yearChoiceYear"_qs, u"1958"_qs); ++notch)
        screen().wheel(years, 1);
    // Looked up again because the loop also ends after 20 notches without the year in view.
    QQuickItem *year = shownCell(screen(), u"yearChoiceYear"_qs, u"1958"_qs);
    ASSERT_NE(year, nullptr);
    screen().click(year);
    ++taps;
    // The text has to match in full, so the cell for December, which ends in the same characters,
    // is not taken for February.
    QQuickItem *february = shownCell(screen(), u"yearChoiceMonth"_qs, u"2月"_qs);
    ASSERT_NE(february, nullptr);
    screen().click(february);
    ++taps;
    EXPECT_LE(taps, 3);
    EXPECT_EQ(shownMonth(), u"1958年2月"_qs);
    EXPECT_FALSE(years->isVisible());

    screen().click(dayCell(20));
    screen().click(item(u"when.confirm"_qs));
    EXPECT_EQ(sink.days, QList<QDate>{QDate(1958, 2, 20)});
}

TEST_F(DayOnlyFieldTest, AFastFlingThroughTheYearsStopsOnARowAFewRowsOn)
{
    ASSERT_TRUE(showField(QVariant(QDate(1990, 5, 1)), true));
    open();
    screen().click(item(u"when.month"_qs));
    QQuickItem *years = item(u"when.yearChoice.years"_qs);
    ASSERT_TRUE(years && years->isVisible());
    const qreal rowHeight = years->property("cellHeight").toReal();
    // Taken before the flick, as the distance is measured from here.
    const qreal start = years->property("contentY").toReal();

    // A flick upwards of 100 points in 5 ms, far faster than a hand moves.
    const QPoint from = years->mapToScene({years->width() / 2, years->height() - 10}).toPoint();
    // Five moves of 20 points with a delay of 1 ms each make up the 100. Starting 10 points above
    // the list's lower edge leaves room for the way up.
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(&screen().window(), from - QPoint(0, step * 20), 1);
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 100), 1);
    // The list can run on after the release, so its position counts only once it has come to rest.
    ASSERT_TRUE(waitUntil([&] { return !years->property("moving").toBool(); }));

    // Turns the distance into rows: with cells 50 high, a move of `contentY` from 1000 to 1200 is
    // 4 rows. A stop between two rows would leave a fraction and fail the last check.
    const qreal rows = (years->property("contentY").toReal() - start) / rowHeight;
    EXPECT_GT(rows, 2) << "the drag itself moves the years";
    EXPECT_LE(rows, 10) << "a few rows on, not hundreds of years";
    EXPECT_DOUBLE_EQ(rows, std::round(rows)) << "it stops on a row";
}

TEST_F(DateTimeFieldTest, TheHourAndMinuteWheelsTurnWithTheMouseWheel)
{
    ASSERT_TRUE(showField(stored)); // 10:30
    open();
    // A negative turn moves the numbers forward, so -2 takes hour 10 to 12. Each single positive
    // notch takes one minute off, from 30 to 29 to 28.
    screen().wheel(item(u"when.hour"_qs), -2);
    screen().wheel(item(u"when.minute"_qs), 1);
    screen().wheel(item(u"when.minute"_qs), 1);
    EXPECT_EQ(item(u"when.hour"_qs)->property("currentIndex").toInt(), 12);
    EXPECT_EQ(item(u"when.minute"_qs)->property("currentIndex").toInt(), 28);
    screen().click(item(u"when.confirm"_qs));
    ASSERT_EQ(sink.dateTimes.size(), 1);
    // 12:28 in Shanghai is 04:28 UTC, so turning by mouse wheel changes the reported value as the
    // keys do.
    EXPECT_EQ(sink.dateTimes.first(), utc(2026, 12, 17, 4, 28));
}

// In a sheet tall enough to scroll, as the member editor's birth date is: the wheel over the popup
// turns what is under it, not the sheet behind.
TEST_F(DateTimeFieldTest, InASheetTheMouseWheelTurnsTheYearListAndTheHourAndMinuteWheels)
{
    // The item 3000 high makes the sheet's content far taller than the window. Without it the
    // sheet could not scroll, and the last check would prove nothing.
    QQuickItem *root = loadSnippet("Item { property alias sheet: sheet\n"
                                   "LMSheet { id: sheet; title: \"编辑成员\"; leadingText: \"取消\"\n"
                                   "  content: Component { Column {\n"
                                   "    LMDateTimeField { objectName: \"when\"; label: \"出生日期\" }\n"
                                   "    Item { width: 10; height: 3000 } } } } }");
    ASSERT_TRUE(root);
    QObject *sheet = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "open");
    // The content is a Component, so the field exists only once the sheet has created it. The
    // value is therefore set after the wait.
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    item(u"when"_qs)->setProperty("value", stored);
    screen().settle();
    QQuickItem *scroller = item(u"sheetScroller"_qs);
    open();

    screen().wheel(item(u"when.hour"_qs), -2);
    screen().wheel(item(u"when.minute"_qs), 1);
    EXPECT_EQ(item(u"when.hour"_qs)->property("currentIndex").toInt(), 12);
    EXPECT_EQ(item(u"when.minute"_qs)->property("currentIndex").toInt(), 29);

    screen().click(item(u"when.month"_qs));
    QQuickItem *years = item(u"when.yearChoice.years"_qs);
    const qreal top = years->property("contentY").toReal();
    // Positive notches run towards earlier years, which lowers `contentY`.
    screen().wheel(years, 3);
    EXPECT_LT(years->property("contentY").toReal(), top) << "the year list runs back";
    EXPECT_EQ(scroller->property("contentY").toReal(), 0) << "the sheet behind stays";
}

TEST_F(DateTimeFieldTest, TheDateSitsBesideItsIconInAWideField)
{
    QQuickItem *field = showField(stored);
    ASSERT_TRUE(field);
    field->setWidth(320);
    screen().settle();
    QQuickItem *text = item(u"when.text"_qs);
    QQuickItem *icon = nullptr;
    // The icon has no name to look up, so it is taken to be the visible sibling of the text. With
    // several such siblings the last one would be used.
    for (QQuickItem *sibling : text->parentItem()->childItems()) {
        if (sibling != text && sibling->isVisible())
            icon = sibling;
    }
    ASSERT_NE(icon, nullptr);
    // Both positions are relative to the same parent, so the gap is the text's left edge less the
    // icon's right edge. An icon at 12 that is 16 wide and a text at 34 leave 6, which passes.
    EXPECT_LE(text->x() - (icon->x() + icon->width()), 8);
}

} // namespace

#include "DateTimeFieldTest.moc"
