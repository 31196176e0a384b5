#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TasksScopeDeleteConfirmation.h"
#include "Features/Tasks/TasksScopeEditSheetSlot.h"
#include "Features/Tasks/TasksScopeRows.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The management sheet's rules: the active areas and projects as rows, which follow the document, and
// what their actions do. A tap on a row does nothing; "编辑" presents the edit sheet for the row's record
// and "删除" only asks, through the confirmation.
class TasksScopeManageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(bool hasAreas READ hasAreas NOTIFY contentChanged)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY contentChanged)
    // Roles: name, color (for Theme.hex), projectCount.
    Q_PROPERTY(lumora::KeyedListModel *areaRows READ areaRowModel CONSTANT)
    // Roles: name, badge, areaName.
    Q_PROPERTY(lumora::KeyedListModel *projectRows READ projectRowModel CONSTANT)
    Q_PROPERTY(lumora::TasksScopeEditViewModel *editSheet READ editSheet NOTIFY editSheetChanged)
    Q_PROPERTY(lumora::TasksScopeDeleteConfirmation *deletion READ deletion CONSTANT)

public:
    explicit TasksScopeManageViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);

    // No active area and no active project.
    bool isEmpty() const { return !hasAreas() && !hasProjects(); }
    bool hasAreas() const { return !m_areas.isEmpty(); }
    bool hasProjects() const { return !m_projects.isEmpty(); }
    const QList<TasksScopeAreaRow> &areas() const { return m_areas; }
    const QList<TasksScopeProjectRow> &projects() const { return m_projects; }
    KeyedListModel *areaRowModel() { return &m_areaRows; }
    KeyedListModel *projectRowModel() { return &m_projectRows; }
    TasksScopeEditViewModel *editSheet() const { return m_editSheet.current(); }
    TasksScopeDeleteConfirmation *deletion() { return &m_deletion; }

    Q_INVOKABLE void newArea();
    // With no area preselected.
    Q_INVOKABLE void newProject();
    // By row position.
    Q_INVOKABLE void editArea(int row);
    Q_INVOKABLE void deleteArea(int row);
    Q_INVOKABLE void editProject(int row);
    Q_INVOKABLE void deleteProject(int row);
    // The edit sheet closed, by whatever means.
    Q_INVOKABLE void closeEditSheet();

Q_SIGNALS:
    void appStateChanged();
    void contentChanged();
    void editSheetChanged();

private:
    void rebuild();
    void present(TasksScopeEditSheet::Mode mode);

    QPointer<AppState> m_state;
    QList<TasksScopeAreaRow> m_areas;
    QList<TasksScopeProjectRow> m_projects;
    KeyedListModel m_areaRows;
    KeyedListModel m_projectRows;
    TasksScopeEditSheetSlot m_editSheet;
    TasksScopeDeleteConfirmation m_deletion;
};

} // namespace lumora
