#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/CommandPaletteSearch.h"
#include "Features/Tasks/TasksRoute.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The rules of the search sheet: before anything is typed, the eight smart lists with their counts;
// then the tasks, projects and areas whose names hold the query. A pick only reports its route; the
// host closes the sheet and navigates.
class CommandPaletteViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(lumora::KeyedListModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool showsNoMatch READ showsNoMatch NOTIFY entriesChanged)

public:
    // One line of the list, under its section's header.
    struct Entry {
        QString key;
        QString section; // "视图", "任务", "项目" or "Area"
        QString symbol;
        QString title;
        QString subtitle; // empty for none
        bool unsynced;    // a task the server has not numbered yet
        TasksRoute route;
    };

    explicit CommandPaletteViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    const QList<Entry> &entryList() const { return m_entries; }
    // The entries with the roles section, header (the section's name on its first entry, else empty),
    // symbol, title, subtitle and unsynced.
    KeyedListModel *entries() { return &m_entryRows; }
    // A query was typed (blanks count) and found nothing.
    bool showsNoMatch() const { return !m_query.isEmpty() && m_entries.isEmpty(); }

    // The project's name and the planned day, as far as the task has them, joined by " · ".
    QString taskSubtitle(const TodoTask &task, const QDateTime &now) const;
    // The name of the project's area, or "无 Area".
    QString areaName(const Project &project) const;

    // Reports the route of the entry at that row.
    Q_INVOKABLE void select(int row);

Q_SIGNALS:
    void appStateChanged();
    void queryChanged();
    void entriesChanged();
    void picked(const lumora::TasksRoute &route);

private:
    void rebuildSearch();
    void rebuild();

    QPointer<AppState> m_appState;
    QString m_query;
    CommandPaletteSearch m_search;
    QList<Entry> m_entries;
    KeyedListModel m_entryRows{{"section", "header", "symbol", "title", "subtitle", "unsynced"}};
};

} // namespace lumora
