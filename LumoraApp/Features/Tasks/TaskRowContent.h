#pragma once

#include "model/TodoRecords.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What one task row shows of its task at a given instant. A list hands one of these per row to
// LMTaskRow, which only lays it out; the project name comes from the list, not from the task.
class TaskRowContent {
    Q_GADGET
    QML_VALUE_TYPE(taskRowContent)
    Q_PROPERTY(bool finished READ finished CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString dateLabel READ dateLabel CONSTANT)
    Q_PROPERTY(bool overdue READ overdue CONSTANT)
    Q_PROPERTY(QStringList tags READ tags CONSTANT)
    Q_PROPERTY(QString quadrant READ quadrant CONSTANT)
    Q_PROPERTY(bool unsynced READ unsynced CONSTANT)

public:
    // An empty row: no title, open, nothing in its meta line.
    TaskRowContent() = default;
    TaskRowContent(const TodoTask &task, const QDateTime &now = QDateTime::currentDateTime());

    bool finished() const { return m_finished; }
    QString title() const { return m_title; }
    // "今天", "明天", "昨天" or month/day of the planned time; empty for a finished task and for one
    // without a readable planned time.
    QString dateLabel() const { return m_dateLabel; }
    // Only the planned time counts: a past deadline alone never makes a row overdue.
    bool overdue() const { return m_overdue; }
    // The first three, in stored order; the row has room for no more.
    QStringList tags() const { return m_tags; }
    // "Q1" to "Q4", or empty for a task without a quadrant.
    QString quadrant() const { return m_quadrant; }
    // A task the server has not numbered yet (its id is empty). Its completion cannot be toggled: a
    // queued create carries none, and the next pull would reopen it.
    bool unsynced() const { return m_unsynced; }

    bool operator==(const TaskRowContent &) const = default;

private:
    bool m_finished = false;
    QString m_title;
    QString m_dateLabel;
    bool m_overdue = false;
    QStringList m_tags;
    QString m_quadrant;
    bool m_unsynced = false;
};

} // namespace lumora
