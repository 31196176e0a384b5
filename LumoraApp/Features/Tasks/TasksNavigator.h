#pragma once

#include "Features/Tasks/TasksDestination.h"
#include "Features/Tasks/TasksRoute.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

class TaskDetailViewModel;

// The tasks tab's navigation: the routes shown above the sidebar, bottom first, and its two sheets,
// quick entry and the command palette. The tab's stack of pages follows the path through pushed(),
// popped() and replaced(); the sheets follow their flags, and a sheet that closes by any means clears
// its flag.
//
// Routes come from QML as variants holding a TasksRoute (what the screens' routeRequested() and the
// palette's picked() carry); anything else is ignored.
class TasksNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY pathChanged)
    Q_PROPERTY(QVariantList path READ pathList NOTIFY pathChanged)
    Q_PROPERTY(bool showingQuickEntry READ showingQuickEntry WRITE setShowingQuickEntry NOTIFY showingQuickEntryChanged)
    Q_PROPERTY(bool showingCommandPalette READ showingCommandPalette WRITE setShowingCommandPalette NOTIFY
                   showingCommandPaletteChanged)
    // The empty text for no project.
    Q_PROPERTY(QString quickEntryProjectId READ quickEntryProjectIdText NOTIFY quickEntryChanged)
    Q_PROPERTY(QString quickEntryPrefill READ quickEntryPrefill NOTIFY quickEntryChanged)

public:
    using QObject::QObject;

    const QList<TasksRoute> &path() const { return m_path; }
    int depth() const { return int(m_path.size()); }
    QVariantList pathList() const;

    void push(const TasksRoute &route);
    // Back: drops the last route; nothing at the sidebar.
    Q_INVOKABLE void pop();
    // Drops whatever was on the stack: the route shows directly above the sidebar.
    void replaceWithOne(const TasksRoute &route);

    bool showingQuickEntry() const { return m_showingQuickEntry; }
    void setShowingQuickEntry(bool showing);
    bool showingCommandPalette() const { return m_showingCommandPalette; }
    void setShowingCommandPalette(bool showing);
    const std::optional<QString> &quickEntryProjectId() const { return m_quickEntryProjectId; }
    QString quickEntryProjectIdText() const { return m_quickEntryProjectId.value_or(QString()); }
    const QString &quickEntryPrefill() const { return m_quickEntryPrefill; }

    // Sets the project, then the text, then shows the sheet. The two values stay when the sheet closes;
    // the next opening overwrites them.
    void openQuickEntry(std::optional<QString> projectId, const QString &prefill);

    static TasksDestination destinationFor(const TasksRoute &route) { return TasksDestination::of(route); }
    Q_INVOKABLE lumora::TasksDestination destinationFor(const QVariant &route) const;

    // What the buttons and rows of the tab's screens do.
    // A sidebar row, or a task a list screen opens: the route goes on top of the stack.
    Q_INVOKABLE void open(const QVariant &route);
    // The quick-entry button of the screen showing that route, or of the sidebar without one. Every
    // caller in the tab starts with the empty text.
    Q_INVOKABLE void quickEntry(const QVariant &route = QVariant());
    // Any screen's search button.
    Q_INVOKABLE void search();
    // The palette's pick: the palette closes, then the picked place replaces the whole stack.
    Q_INVOKABLE void pick(const QVariant &route);
    // Points the editor of a task route at its task; an unnumbered task travels in the route only.
    Q_INVOKABLE void showTask(lumora::TaskDetailViewModel *editor, const QVariant &route) const;

Q_SIGNALS:
    void pathChanged();
    // How the path changed, for the stack that shows it: one route on top, the last one dropped, or the
    // whole path replaced by one route (shown at once, without a transition).
    void pushed(const QVariant &route);
    void popped();
    void replaced(const QVariant &route);
    void showingQuickEntryChanged();
    void showingCommandPaletteChanged();
    void quickEntryChanged();

private:
    QList<TasksRoute> m_path;
    bool m_showingQuickEntry = false;
    bool m_showingCommandPalette = false;
    std::optional<QString> m_quickEntryProjectId;
    QString m_quickEntryPrefill;
};

} // namespace lumora
