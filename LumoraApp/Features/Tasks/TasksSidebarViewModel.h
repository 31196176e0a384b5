#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TasksScopeDeleteConfirmation.h"
#include "Features/Tasks/TasksScopeEditSheetSlot.h"
#include "Features/Tasks/TasksSidebarContent.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The sidebar's rules: the eight smart lists with their counts, the active areas as groups that open
// and close (each keeps its state by area id across writes) holding "全部任务" and the area's active
// projects, the sheet being presented and the deletion awaiting confirmation. Everything follows the
// document and the clock. Rows ask for their place through routeRequested(); the tab root goes there.
class TasksSidebarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    // Roles: kind (the raw value), title, symbol, count.
    Q_PROPERTY(lumora::KeyedListModel *viewRows READ viewRowModel CONSTANT)
    Q_PROPERTY(bool hasAreas READ hasAreas NOTIFY contentChanged)
    // The "Area" section as one list: each area's row, followed while it is open by its "全部任务" row
    // and its project rows. Roles: rowType ("area", "allTasks" or "project"), name, color (areas, for
    // Theme.hex), badge (projects), count (an area's active projects, a project's open tasks),
    // expanded (areas).
    Q_PROPERTY(lumora::KeyedListModel *areaRows READ areaRowModel CONSTANT)
    Q_PROPERTY(lumora::TasksScopeEditViewModel *editSheet READ editSheet NOTIFY sheetChanged)
    Q_PROPERTY(bool showingManage READ showingManage NOTIFY sheetChanged)
    Q_PROPERTY(lumora::TasksScopeDeleteConfirmation *deletion READ deletion CONSTANT)

public:
    explicit TasksSidebarViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);

    const TasksSidebarContent &content() const { return m_content; }
    KeyedListModel *viewRowModel() { return &m_viewRows; }
    KeyedListModel *areaRowModel() { return &m_areaRows; }
    bool hasAreas() const { return !m_content.areas.isEmpty(); }
    bool isExpanded(const QString &areaId) const { return m_expanded.contains(areaId); }
    TasksScopeEditViewModel *editSheet() const { return m_editSheet.current(); }
    bool showingManage() const { return m_showingManage; }
    TasksScopeDeleteConfirmation *deletion() { return &m_deletion; }

    // Rows of areaRows, by position.
    Q_INVOKABLE void toggleArea(int row);
    Q_INVOKABLE void editRow(int row);
    Q_INVOKABLE void deleteRow(int row);
    // Asks for the smart list at that position of viewRows, or for the area or project of an areaRows row.
    Q_INVOKABLE void openView(int index);
    Q_INVOKABLE void openRow(int row);

    Q_INVOKABLE void newArea();
    Q_INVOKABLE void newProject();
    Q_INVOKABLE void manage();
    // The sheet closed, by whatever means.
    Q_INVOKABLE void closeSheet();

Q_SIGNALS:
    void appStateChanged();
    void contentChanged();
    void sheetChanged();
    // A TasksRoute.
    void routeRequested(const QVariant &route);

private:
    // Where a row of areaRows comes from: its group, and its project there (or none).
    struct RowSource {
        qsizetype group;
        qsizetype project; // -1 for the area's own row, -2 for "全部任务"
    };

    void rebuild();
    void publishAreaRows();
    void present(TasksScopeEditSheet::Mode mode);
    const RowSource *source(int row) const;

    QPointer<AppState> m_state;
    LumoraData m_document; // as the content was made of it
    std::optional<quint64> m_shownSerial;
    TaskFactsList m_facts;
    TasksSidebarContent m_content;
    QList<RowSource> m_sources;
    QSet<QString> m_expanded;
    KeyedListModel m_viewRows;
    KeyedListModel m_areaRows;
    TasksScopeEditSheetSlot m_editSheet;
    bool m_showingManage = false;
    TasksScopeDeleteConfirmation m_deletion;
};

} // namespace lumora
