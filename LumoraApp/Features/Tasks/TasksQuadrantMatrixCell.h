#pragma once

#include "Components/KeyedListModel.h"
#include "model/Quadrant.h"
#include "model/TodoRecords.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One cell of the importance/urgency matrix: a quadrant (or none), its title and subtitle, and the
// tasks filed under it, in the order they were given.
class TasksQuadrantMatrixCell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the matrix makes its five cells")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    // "Q1" to "Q4", or empty for the cell of tasks without a quadrant (for QuadrantStyle).
    Q_PROPERTY(QString quadrant READ quadrantText CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Roles: done, title ("(无标题)" for an empty one), dateLabel (empty without a planned time),
    // overdue (planned before now), unsynced (not numbered by the server yet).
    Q_PROPERTY(lumora::KeyedListModel *rows READ rowModel CONSTANT)

public:
    TasksQuadrantMatrixCell(std::optional<Quadrant> quadrant, QString title, QString subtitle,
                            QObject *parent = nullptr);

    std::optional<Quadrant> quadrant() const { return m_quadrant; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString quadrantText() const { return m_quadrant ? rawValue(*m_quadrant) : QString(); }
    int count() const { return int(m_tasks.size()); }
    KeyedListModel *rowModel() { return &m_rows; }
    // The cell's tasks, as its rows show them.
    const QList<TodoTask> &tasks() const { return m_tasks; }
    const TodoTask *task(int row) const;

    // Takes those of the tasks whose quadrant is the cell's.
    void setTasks(const QList<TodoTask> &tasks, const QDateTime &now);

Q_SIGNALS:
    void countChanged();

private:
    std::optional<Quadrant> m_quadrant;
    QString m_title;
    QString m_subtitle;
    QList<TodoTask> m_tasks;
    KeyedListModel m_rows{{"done", "title", "dateLabel", "overdue", "unsynced"}};
};

} // namespace lumora
