#pragma once

#include "DesignSystem/LMTheme.h"
#include "DesignSystem/ThemeMode.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlComponent;
class QQuickItem;

namespace lumora::test {

// Loads a piece of QML into a window of its own and drives it like a user would: items are found by
// objectName, and clicks and keys go through the window as real input events.
//
// A screen that needs the app's state gets it as an initial property: build the state object in the
// test (with a fake transport or the stand-in server, an in-memory secret store and a snapshot folder
// in a QTemporaryDir) and pass it to load(), e.g. load(url, {{"appState", QVariant::fromValue(&state)}}).
// Anything else the screen needs from the engine can be set up through engine() before loading.
class ScreenHarness {
public:
    // The standard imports (QtQuick, QtQuick.Layouts, Lumora.DesignSystem, Lumora.Components) that
    // loadSnippet() puts in front of its QML.
    static const QByteArray standardImports;

    // A phone-sized window; the theme starts as "system" under a light system appearance.
    explicit ScreenHarness(QSize windowSize = {390, 844});
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness &) = delete;
    ScreenHarness &operator=(const ScreenHarness &) = delete;

    QQmlEngine &engine() { return m_engine; }
    QQuickWindow &window() { return m_window; }
    void setTheme(ThemeMode mode, ColorScheme systemScheme = ColorScheme::Light);

    // Each load replaces what was shown before. The root must be an Item; it is sized to the window.
    // A root with a property `pageReady` (a page loading from a stand-in server) is waited for until it
    // is true.
    // Gives the root, or nullptr with the reasons in errors().
    QQuickItem *load(const QUrl &url, const QVariantMap &initialProperties = {});
    QQuickItem *loadQml(const QByteArray &qml, const QVariantMap &initialProperties = {});
    QQuickItem *loadSnippet(const QByteArray &qml, const QVariantMap &initialProperties = {});
    QQuickItem *root() const { return m_root.get(); }
    const QStringList &errors() const { return m_errors; }

    // The first item with that objectName in the window (popups included), or nullptr; and all of them.
    QQuickItem *find(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // Of findAll(), those the user can see.
    QList<QQuickItem *> findShown(const QString &objectName) const;

    // Scrolls the flickables around the item (a long form, a list) until the item is inside their
    // view, as a user would before tapping it.
    void scrollIntoView(QQuickItem *item);
    // Clicks the item's centre, or a point given in the item's own coordinates, scrolled into view
    // first.
    void click(QQuickItem *item);
    void click(QQuickItem *item, QPointF at);
    // Turns the mouse's vertical wheel over the item's centre, as far as the notches (positive away
    // from the user, which scrolls up).
    void wheel(QQuickItem *item, int notches);
    void typeText(const QString &text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Lets bindings, layouts and queued work finish before the next look or action.
    void settle();
    // Makes the window as tall as the root's implicit height (for pictures of a whole page).
    void fitWindowToContent();
    QImage grab();

private:
    QQuickItem *create(QQmlComponent &component, const QVariantMap &initialProperties);
    void unload();

    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QQuickItem> m_root;
    QStringList m_errors;
};

} // namespace lumora::test
