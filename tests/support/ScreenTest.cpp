/*
 * Supplies screen tests with steps for loading, finding, waiting and gesturing on top of the
 * harness. The waits poll fresh lookups, so items created meanwhile are found. Gestures scroll
 * their target into view before they work out its place in the window, then send mouse events
 * there and settle. At the end the harness is torn down before the collected warnings are judged.
 */
#include "support/ScreenTest.h"

#include "Components/MonthGrid.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumora::test {

QQuickItem *ScreenTest::load(const QUrl &url, const QVariantMap &initialProperties)
{
    QQuickItem *root = screen().load(url, initialProperties);
    // The failure is recorded but the null root is still returned, so a test must check it before
    // using it.
    EXPECT_NE(root, nullptr) << screen().errors().join(u'\n').toStdString();
    return root;
}

QQuickItem *ScreenTest::loadSnippet(const QByteArray &qml, const QVariantMap &initialProperties)
{
    QQuickItem *root = screen().loadSnippet(qml, initialProperties);
    EXPECT_NE(root, nullptr) << screen().errors().join(u'\n').toStdString();
    return root;
}

QQuickItem *ScreenTest::item(const QString &objectName)
{
    QQuickItem *found = screen().find(objectName);
    EXPECT_NE(found, nullptr) << "no item named " << objectName.toStdString();
    return found;
}

QQuickItem *ScreenTest::shown(const QString &objectName, const QString &text)
{
    for (QQuickItem *found : screen().findShown(objectName)) {
        // A null text matches any item, while an empty string that is not null matches only items
        // whose text is empty.
        if (text.isNull() || found->property("text").toString() == text)
            return found;
    }
    return nullptr;
}

bool ScreenTest::waitShown(const QString &objectName)
{
    return waitUntil([&] { return shown(objectName) != nullptr; });
}

QList<QQuickItem *> ScreenTest::shownInReadingOrder(const QString &objectName)
{
    QList<QQuickItem *> items = screen().findShown(objectName);
    std::stable_sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene({0, 0});
        const QPointF pb = b->mapToScene({0, 0});
        // The rounded y comes first, so items at 99.8 and 100.2 both count as row 100 and x
        // decides between them. Equal places keep the order they were found in.
        return std::pair(qRound(pa.y()), pa.x()) < std::pair(qRound(pb.y()), pb.x());
    });
    return items;
}

QStringList ScreenTest::shownTexts(const QString &objectName, Order order)
{
    QStringList texts;
    const QList<QQuickItem *> items =
        order == Order::Reading ? shownInReadingOrder(objectName) : screen().findShown(objectName);
    for (QQuickItem *found : items)
        texts.append(found->property("text").toString());
    return texts;
}

bool ScreenTest::waitGone(const QString &objectName)
{
    return waitUntil([&] { return shown(objectName) == nullptr; });
}

void ScreenTest::clickInView(QQuickItem *target)
{
    ASSERT_TRUE(target);
    // Scrolled again while it waits: what shows up above the item meanwhile (a banner) can push it
    // back out of the view.
    ASSERT_TRUE(waitUntil([&] {
        screen().scrollIntoView(target);
        // Looks at the bottom edge: in a window 844 high, an item ending at 900 keeps the wait
        // going until the sheet has risen far enough.
        return target->mapToScene({0, target->height()}).y() <= screen().window().height();
    })) << target->objectName().toStdString();
    screen().settle();
    screen().click(target);
}

void ScreenTest::clickInView(const QString &objectName)
{
    ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
    // A failed assertion leaves only this helper, not the test that called it.
    clickInView(shown(objectName));
}

void ScreenTest::typeInto(const QString &objectName, const QString &text, Typing typing)
{
    QQuickItem *field = shown(objectName);
    ASSERT_TRUE(field) << objectName.toStdString();
    clickInView(field);
    screen().settle();
    // Ctrl+A selects what the field holds, so the first character typed replaces it.
    if (typing == Typing::Replace)
        screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(text);
}

void ScreenTest::tap(QQuickItem *target)
{
    ASSERT_NE(target, nullptr);
    screen().scrollIntoView(target);
    screen().settle();
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    // Unlike clickInView(), this does not wait: a centre still below the window's edge after
    // scrolling fails at once.
    ASSERT_LT(centre.y(), target->window()->height()) << target->objectName().toStdString();
    screen().click(target);
    screen().settle();
}

void ScreenTest::tap(const QString &objectName, const QString &text)
{
    QQuickItem *target = shown(objectName, text);
    ASSERT_TRUE(target) << "nothing shown named " << objectName.toStdString() << " " << text.toStdString();
    tap(target);
}

void ScreenTest::waitForSheet(const QString &fieldObjectName)
{
    // The grabber of a sheet at rest stands this far below the window's top.
    constexpr qreal restingGrabberY = 30;
    // All conditions must hold in the same poll. A grabber at 30.3 counts as resting, while one at
    // 31 is taken to be still sliding.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *grabber = screen().find(u"sheetGrabber"_qs);
        return grabber && grabber->isVisible() && !screen().findShown(fieldObjectName).isEmpty() &&
               std::abs(grabber->mapToScene(QPointF()).y() - restingGrabberY) < 0.5;
    })) << fieldObjectName.toStdString();
    screen().settle();
}

bool ScreenTest::longPress(QQuickItem *target, const std::function<bool()> &heldUntil)
{
    // The fatal ASSERT macros return without a value, which a function giving bool cannot do,
    // hence the separate check.
    EXPECT_NE(target, nullptr);
    if (!target)
        return false;
    screen().scrollIntoView(target);
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, centre);
    const bool held = waitUntil(heldUntil);
    // Released even when the wait timed out, so the button does not stay pressed for later steps.
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, centre);
    screen().settle();
    return held;
}

void ScreenTest::rightClick(QQuickItem *target)
{
    ASSERT_NE(target, nullptr);
    screen().scrollIntoView(target);
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(&screen().window(), Qt::RightButton, Qt::NoModifier, centre);
    screen().settle();
}

QQuickItem *ScreenTest::dayCell(int day)
{
    for (QQuickItem *cell : screen().findShown(u"dateFieldDay"_qs)) {
        const auto content = cell->property("modelData").value<MonthGridDay>();
        // The number alone is not enough, since a cell may belong to a neighbouring month.
        if (content.inMonth() && content.text() == QString::number(day))
            return cell;
    }
    ADD_FAILURE() << "no cell for day " << day;
    return nullptr;
}

void ScreenTest::swipeRow(QQuickItem *target, qreal startX, qreal part)
{
    ASSERT_NE(target, nullptr);
    screen().scrollIntoView(target);
    const QPointF start = target->mapToScene(QPointF(startX, target->height() / 2));
    QWindow *window = &screen().window();
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    // A row 300 wide dragged by 0.35 moves 105 to the left in ten steps of 10.5, with a delay of
    // 10 ms before each, so it sees a drag and not one jump. Each position is counted from the
    // start, so rounding to whole pixels does not add up.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, (start - QPointF(target->width() * part * step / 10, 0)).toPoint(), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(target->width() * part, 0)).toPoint(), 10);
    screen().settle();
}

void ScreenTest::swipeRowOpen(QQuickItem *target, qreal startX)
{
    swipeRow(target, startX, 0.35);
    QObject *swipeState = target->property("swipe").value<QObject *>();
    // The row may still be moving after the release, so its actions can be clicked only once the
    // swipe reports itself complete.
    ASSERT_TRUE(waitUntil([&] { return swipeState->property("complete").toBool(); }));
    screen().settle();
}

void ScreenTest::TearDown()
{
    // Destroyed here and not with the members, so that warnings from the teardown are counted too.
    // screen() must not be used after this, so a fixture that overrides TearDown() has to do its
    // own work on the screen first.
    m_screen.reset();
    EXPECT_TRUE(m_warnings.messages().isEmpty()) << "warnings while the test ran:\n"
                                                 << m_warnings.messages().join(u'\n').toStdString();
}

} // namespace lumora::test
