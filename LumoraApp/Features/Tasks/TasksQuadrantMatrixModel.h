#pragma once

#include "Features/Tasks/TasksQuadrantMatrixCell.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The importance/urgency matrix of the quadrant list: five cells that show every task they are given
// exactly once, and a tap that files a task under the next quadrant. Opening and deleting a task are
// its host's business; the matrix only asks for them.
class TasksQuadrantMatrixModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task list makes its matrix")
    // Top row: important, not urgent then urgent; bottom row: not important; below: no quadrant.
    Q_PROPERTY(lumora::TasksQuadrantMatrixCell *q2Cell READ q2Cell CONSTANT)
    Q_PROPERTY(lumora::TasksQuadrantMatrixCell *q1Cell READ q1Cell CONSTANT)
    Q_PROPERTY(lumora::TasksQuadrantMatrixCell *q4Cell READ q4Cell CONSTANT)
    Q_PROPERTY(lumora::TasksQuadrantMatrixCell *q3Cell READ q3Cell CONSTANT)
    Q_PROPERTY(lumora::TasksQuadrantMatrixCell *noQuadrantCell READ noQuadrantCell CONSTANT)

public:
    // The quadrant a tap moves a task to: q1, q2, q3, q4, none, and q1 again.
    static std::optional<Quadrant> nextQuadrant(std::optional<Quadrant> quadrant);

    explicit TasksQuadrantMatrixModel(QObject *parent = nullptr);

    void setAppState(AppState *state) { m_state = state; }
    void setTasks(const QList<TodoTask> &tasks, const QDateTime &now);

    TasksQuadrantMatrixCell *q1Cell() { return &m_q1; }
    TasksQuadrantMatrixCell *q2Cell() { return &m_q2; }
    TasksQuadrantMatrixCell *q3Cell() { return &m_q3; }
    TasksQuadrantMatrixCell *q4Cell() { return &m_q4; }
    TasksQuadrantMatrixCell *noQuadrantCell() { return &m_none; }

    // Files the task of that row of the cell under the quadrant after the one the row shows.
    Q_INVOKABLE void cycle(lumora::TasksQuadrantMatrixCell *cell, int row);
    Q_INVOKABLE void open(lumora::TasksQuadrantMatrixCell *cell, int row);
    Q_INVOKABLE void requestDelete(lumora::TasksQuadrantMatrixCell *cell, int row);

Q_SIGNALS:
    void openRequested(const lumora::TodoTask &task);
    void deleteRequested(const lumora::TodoTask &task);

private:
    QPointer<AppState> m_state;
    TasksQuadrantMatrixCell m_q2{Quadrant::q2, u"Q2 · 计划做"_qs, u"重要 + 不紧急"_qs};
    TasksQuadrantMatrixCell m_q1{Quadrant::q1, u"Q1 · 立刻做"_qs, u"紧急 + 重要"_qs};
    TasksQuadrantMatrixCell m_q4{Quadrant::q4, u"Q4 · 不做"_qs, u"不重要 + 不紧急"_qs};
    TasksQuadrantMatrixCell m_q3{Quadrant::q3, u"Q3 · 委托"_qs, u"不重要 + 紧急"_qs};
    TasksQuadrantMatrixCell m_none{std::nullopt, u"未分类"_qs, u"无象限"_qs};
};

} // namespace lumora
