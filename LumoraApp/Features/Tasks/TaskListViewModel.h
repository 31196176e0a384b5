#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TaskListContent.h"
#include "Features/Tasks/TaskListMode.h"
#include "Features/Tasks/TasksQuadrantMatrixModel.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace lumora {

// The rules of a task list screen: its texts and layout, its rows, and the task whose deletion awaits
// confirmation. Everything else is worked out again from the document at each change of the state's
// data and at each tick of its clock, once per change: of the tasks, only those that changed are read
// again, and a task whose row shows the same as before keeps the very row.
//
// The grouped and inbox layouts reach the view as one flat list of group headers and task rows, each
// knowing its place in its card; the quadrant list fills the matrix instead.
class TaskListViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(lumora::TaskListMode mode READ mode WRITE setMode NOTIFY modeChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY contentChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY contentChanged)
    // One role, row: a TaskListRow.
    Q_PROPERTY(lumora::KeyedListModel *rows READ rowModel CONSTANT)
    Q_PROPERTY(lumora::TasksQuadrantMatrixModel *matrix READ matrix CONSTANT)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteTitle READ pendingDeleteTitle NOTIFY pendingDeleteChanged)

public:
    enum Layout { EmptyLayout, MatrixLayout, InboxLayout, GroupsLayout };
    Q_ENUM(Layout)

    explicit TaskListViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);
    TaskListMode mode() const { return m_mode; }
    void setMode(const TaskListMode &mode);

    const TaskListContent &content() const { return m_content; }
    QString title() const { return m_content.title; }
    QString subtitle() const { return m_content.subtitle; }
    QString emptySymbol() const { return m_content.emptySymbol; }
    QString emptyMessage() const { return m_content.emptyMessage; }
    Layout layout() const;
    KeyedListModel *rowModel() { return &m_rows; }
    TasksQuadrantMatrixModel *matrix() { return &m_matrix; }
    // The task of a row of rows; nothing for a group header.
    const TodoTask *task(int row) const;
    const std::optional<TodoTask> &pendingDelete() const { return m_pendingDelete; }
    bool hasPendingDelete() const { return m_pendingDelete.has_value(); }
    QString pendingDeleteTitle() const { return m_pendingDelete ? m_pendingDelete->title : QString(); }

    // Rows of rows, by position.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void requestDelete(int row);
    // The confirmation's two answers; any other dismissal of it cancels.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

    void classBegin() override { m_building = true; }
    void componentComplete() override;

Q_SIGNALS:
    void appStateChanged();
    void modeChanged();
    void contentChanged();
    void pendingDeleteChanged();
    // A TasksRoute: the task a row or the matrix asks to open.
    void routeRequested(const QVariant &route);

private:
    // A task's row as last made, with what it was made of besides the task.
    struct MadeRow {
        KeyedListModel::Row row;
        QString projectName;
        bool cardTop = false;
        bool cardBottom = false;
        bool divider = false;
        qint64 madeAt = 0; // the instant it was made at, which the row of an open task depends on
        bool made = false;
    };

    // What a row of rows is made of: a group's header, or a task's row and where it sits in its card.
    struct RowPlan {
        qsizetype task = -1;  // the task's place in the document; -1 for a group's header
        qsizetype group = -1; // the header's group, or the task row's (-1 in the inbox)
        bool cardTop = false;
        bool cardBottom = false;
        bool divider = false;
    };

    void rebuild();
    // The rows of the content's cards, as plans.
    std::vector<RowPlan> rowPlans() const;
    // Whether the row the old plan made, for the content before the change, is the one the new plan
    // makes now; `sameInstant` tells that the rows were made at the same instant.
    bool showsTheSame(const RowPlan &was, const TaskListContent &before, const ListChange &change, const RowPlan &is,
                      bool sameInstant) const;
    // Brings the rows from those of the old plans, made of the content before the change, to the new
    // plans': only the stretch between the rows that show the same at both ends is made again.
    void updateRows(std::vector<RowPlan> plans, const TaskListContent &before, const ListChange &change,
                    const QDateTime &now);
    // The task's row, the one made last when nothing it shows has changed since: the list model then
    // finds it unchanged at a glance.
    // `at` is `now` in milliseconds since 1970.
    const KeyedListModel::Row &taskRow(qsizetype place, const QString &projectName, const QDateTime &now, qint64 at,
                                       bool cardTop, bool cardBottom, bool divider);
    void openTask(const TodoTask &task);
    void askToDelete(const TodoTask &task);

    QPointer<AppState> m_state;
    TaskListMode m_mode;
    bool m_building = false;
    LumoraData m_document; // as the content was made of it
    std::optional<quint64> m_shownSerial;
    TaskFactsList m_facts;
    std::vector<MadeRow> m_madeRows; // per task of the document
    TaskListContent m_content;
    std::optional<TaskListMode> m_contentMode; // the mode the content was made for
    std::vector<RowPlan> m_rowPlans;           // per row of m_rows
    qint64 m_rowsMadeAt = 0;                   // the instant m_rows were made at, in milliseconds since 1970
    KeyedListModel m_rows{{"row"}};
    TasksQuadrantMatrixModel m_matrix;
    std::optional<TodoTask> m_pendingDelete;
};

} // namespace lumora
