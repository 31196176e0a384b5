/*
 * Shows one QML root at a time in a real window and plays input into it. Each way of loading first
 * removes the old root, then builds a component that create() turns into an item, fits to the
 * window and waits for. Lookups walk the window's item tree, and input is sent to the window at
 * scene positions. Actions end in settle(), so that the next lookup sees their effects.
 */
#include "support/ScreenHarness.h"

#include "support/GalleryAppState.h"
#include "support/TestApp.h"

#include "DesignSystem/Theme.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>

#include <QtMath>

namespace lumora::test {

namespace {

// Depth first, a parent before its children, so the first match is the outermost on its branch.
// Hidden items are collected too.
void collectByName(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collectByName(child, objectName, found);
}

} // namespace

const QByteArray ScreenHarness::standardImports =
    "import QtQuick\nimport QtQuick.Layouts\nimport Lumora.DesignSystem\nimport Lumora.Components\n";

ScreenHarness::ScreenHarness(QSize windowSize)
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window.resize(windowSize);
    // The theme is shared by the whole process, so a mode set through an earlier harness would
    // otherwise carry over.
    setTheme(ThemeMode::System);
}

ScreenHarness::~ScreenHarness()
{
    // The root goes before the component that made it, and deferred deletions are carried out
    // while the engine, a member, still exists.
    unload();
    m_component.reset();
    m_window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenHarness::setTheme(ThemeMode mode, ColorScheme systemScheme)
{
    Theme::shared().setMode(mode);
    Theme::shared().setSystemScheme(systemScheme);
    settle();
}

QQuickItem *ScreenHarness::load(const QUrl &url, const QVariantMap &initialProperties)
{
    // The old root must go first, because the next line destroys the component it came from.
    unload();
    m_component = std::make_unique<QQmlComponent>(&m_engine, url, QQmlComponent::PreferSynchronous);
    return create(*m_component, initialProperties);
}

QQuickItem *ScreenHarness::loadQml(const QByteArray &qml, const QVariantMap &initialProperties)
{
    unload();
    m_component = std::make_unique<QQmlComponent>(&m_engine);
    // The address only names the document in messages; nothing is read from it.
    m_component->setData(qml, QUrl(QStringLiteral("qrc:/lumora-test/Snippet.qml")));
    return create(*m_component, initialProperties);
}

QQuickItem *ScreenHarness::loadSnippet(const QByteArray &qml, const QVariantMap &initialProperties)
{
    return loadQml(standardImports + qml, initialProperties);
}

void ScreenHarness::unload()
{
    // A gallery page's state may still be asking the address that answers nothing (a page that waits
    // for a load); gone before the refusal comes, it would leave the request's coroutines suspended.
    if (m_root) {
        // Each state gets up to five seconds; the root is destroyed afterwards even if one is
        // still busy.
        for (const GalleryAppState *fixture : m_root->findChildren<GalleryAppState *>())
            waitUntil([fixture] { return !fixture->appState()->isBusy(); }, std::chrono::seconds(5));
    }
    m_root.reset();
}

QQuickItem *ScreenHarness::create(QQmlComponent &component, const QVariantMap &initialProperties)
{
    // The errors describe the latest load only.
    m_errors.clear();
    if (component.isError()) {
        m_errors.append(component.errorString());
        return nullptr;
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(initialProperties));
    if (!object) {
        m_errors.append(component.errorString());
        return nullptr;
    }
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        m_errors.append(QStringLiteral("the root of the QML is not an Item"));
        return nullptr;
    }
    // Until here a failed check destroys the object on return; from now on m_root owns it. The
    // parent item set below only gives it a place in the scene.
    object.release();
    m_root.reset(item);
    item->setParentItem(m_window.contentItem());
    item->setSize(m_window.size());
    // The first load shows the window, and it stays open for later ones.
    if (!m_window.isVisible()) {
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            m_errors.append(QStringLiteral("the window was never shown"));
    }
    // A window that is not exposed, or a page not ready within 20 seconds, only adds to the
    // errors: the root is still returned, so a caller that cares must look at both.
    settle();
    // A page whose content comes from a stand-in server says when it is ready to be looked at.
    if (item->property("pageReady").isValid() &&
        !waitUntil([item] { return item->property("pageReady").toBool(); }, std::chrono::seconds(20)))
        m_errors.append(QStringLiteral("the page never became ready"));
    settle();
    return item;
}

QQuickItem *ScreenHarness::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> ScreenHarness::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collectByName(m_window.contentItem(), objectName, found);
    return found;
}

QList<QQuickItem *> ScreenHarness::findShown(const QString &objectName) const
{
    QList<QQuickItem *> shown;
    for (QQuickItem *item : findAll(objectName)) {
        // An item's visibility includes that of its ancestors. Position does not count, so an item
        // scrolled out of view still passes.
        if (item->isVisible() && item->width() > 0 && item->height() > 0)
            shown.append(item);
    }
    return shown;
}

void ScreenHarness::click(QQuickItem *item)
{
    click(item, QPointF(item->width() / 2, item->height() / 2));
}

void ScreenHarness::scrollIntoView(QQuickItem *item)
{
    // Works from the nearest flickable outwards and maps the item afresh each time, so the inner
    // scrolling already done is taken into account.
    for (QQuickItem *outer = item->parentItem(); outer; outer = outer->parentItem()) {
        if (!outer->inherits("QQuickFlickable"))
            continue;
        const QRectF inView = item->mapRectToItem(outer, QRectF(0, 0, item->width(), item->height()));
        const qreal contentY = outer->property("contentY").toReal();
        // With a view 600 high, an item from 580 to 640 overshoots by 40, so contentY goes from
        // 100 to 140; one whose top is at -25 lowers it by 25. The bottom is tested first, so an
        // item taller than the view may end with its top cut off.
        const qreal overshoot = inView.bottom() > outer->height() ? inView.bottom() - outer->height()
                                : inView.top() < 0                ? inView.top()
                                                                  : 0;
        if (overshoot != 0)
            outer->setProperty("contentY", contentY + overshoot);
    }
    settle();
}

void ScreenHarness::click(QQuickItem *item, QPointF at)
{
    scrollIntoView(item);
    // Mapped only after scrolling, which may have moved the item.
    const QPoint point = item->mapToScene(at).toPoint();
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, point);
    settle();
}

void ScreenHarness::wheel(QQuickItem *item, int notches)
{
    // Nothing is scrolled into view first, so the item's centre must already lie where the window
    // can deliver the event.
    const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // One notch is an angle delta of 120, so 2 gives 240 and -1 gives -120.
    QWheelEvent event(point, m_window.mapToGlobal(point), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&m_window, &event);
    settle();
}

// The keys go to the window and so to whatever has focus; the field must be focused beforehand.
void ScreenHarness::typeText(const QString &text)
{
    // One key event per character, carrying the character as its text, so Chinese and emoji type too.
    for (qsizetype i = 0; i < text.size();) {
        // An emoji outside the basic plane takes two UTF-16 units that must travel together: "a"
        // and such an emoji have size 3 and give two events, of lengths 1 and 2.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length;
    }
    settle();
}

void ScreenHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&m_window, key, modifiers);
    settle();
}

void ScreenHarness::settle()
{
    QCoreApplication::processEvents();
    // The constructor settles through setTheme() before the window is shown, when there is no
    // polish to wait for.
    if (m_window.isVisible())
        QQuickTest::qWaitForPolish(&m_window);
    // Polishing can queue further events, so they are handled once more.
    QCoreApplication::processEvents();
}

void ScreenHarness::fitWindowToContent()
{
    if (!m_root)
        return;
    // Rounded up so that a fraction is not cut off (812.3 gives 813), and at least 1 so that an
    // empty root leaves a valid window size.
    const int height = qMax(1, qCeil(m_root->implicitHeight()));
    m_window.resize(m_window.width(), height);
    // create() sets the root's size once without binding it to the window, so it has to follow by
    // hand.
    m_root->setSize(m_window.size());
    settle();
}

QImage ScreenHarness::grab()
{
    settle();
    return m_window.grabWindow();
}

} // namespace lumora::test
