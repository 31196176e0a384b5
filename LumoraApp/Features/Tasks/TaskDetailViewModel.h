#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TasksRoute.h"
#include "Features/Tasks/TasksScopeOption.h"
#include "State/AppState.h"
#include "api/JSONValue.h"
#include "model/Quadrant.h"
#include "model/TodoRecords.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace lumora {

// The rules of the editor of one task. It keeps local copies of the fields the user types or picks
// (title, notes, project, the two times and the three flags) and writes each through the task writers
// by its own rule; everything else it shows (header, quadrant, tags, sub-items, completion) is read
// from the document at every change. A task that no document holds any more is "absent": the local
// copies stay, and only the writes that do not need the task's values are still made.
//
// The title and the notes are written only when the user typed in that field since it was last
// written, so a newer title or note that a pull brought in is not overwritten by an untouched copy.
//
// A task the server has not numbered yet is followed by its content: the editor keeps the record as it
// last saw or wrote it, and finds it in each new document as the unnumbered task equal to it, or else
// as the numbered task the server made from it; from then on it follows that id.
class TaskDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY routeChanged)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(QString projectId READ projectId NOTIFY projectIdChanged)
    Q_PROPERTY(bool hasWhen READ hasWhen NOTIFY datesChanged)
    Q_PROPERTY(QDateTime whenDate READ whenDate NOTIFY datesChanged)
    Q_PROPERTY(bool hasDeadline READ hasDeadline NOTIFY datesChanged)
    Q_PROPERTY(QDateTime deadlineDate READ deadlineDate NOTIFY datesChanged)
    Q_PROPERTY(bool evening READ evening NOTIFY flagsChanged)
    Q_PROPERTY(bool someday READ someday NOTIFY flagsChanged)
    Q_PROPERTY(bool inToday READ inToday NOTIFY flagsChanged)
    Q_PROPERTY(QString newTag READ newTag WRITE setNewTag NOTIFY newTagChanged)
    Q_PROPERTY(QString newItem READ newItem WRITE setNewItem NOTIFY newItemChanged)

    Q_PROPERTY(bool taskExists READ taskExists NOTIFY taskChanged)
    Q_PROPERTY(bool unsynced READ unsynced NOTIFY taskChanged)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY taskChanged)
    Q_PROPERTY(QString pathLabel READ pathLabel NOTIFY taskChanged)
    Q_PROPERTY(QVariantList projectOptions READ projectOptionsList NOTIFY taskChanged)
    Q_PROPERTY(QString currentQuadrant READ currentQuadrantText NOTIFY taskChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY taskChanged)
    Q_PROPERTY(QString completionTitle READ completionTitle NOTIFY taskChanged)
    Q_PROPERTY(bool canToggleCompletion READ canToggleCompletion NOTIFY taskChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY taskChanged)
    Q_PROPERTY(lumora::KeyedListModel *tags READ tagRows CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *checklist READ checklistRows CONSTANT)

public:
    // The pause after the last change of the notes before they are saved.
    static constexpr std::chrono::milliseconds notesPause{600};

    explicit TaskDetailViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    // The task route the editor shows. load() runs as soon as the task is found, once per route.
    void setRoute(const TasksRoute &route);
    // The same for a numbered task, as QML opens one.
    QString taskId() const { return m_record.id; }
    void setTaskId(const QString &id);

    // The task as the document holds it now; none when it is absent.
    const std::optional<TodoTask> &task() const { return m_task; }

    QString title() const { return m_title; }
    // The user's typing: marks the title as edited.
    void setTitle(const QString &title);
    QString notes() const { return m_notes; }
    // The user's typing: marks the notes as edited and (re)starts the pause before they are saved.
    void setNotes(const QString &notes);
    QString projectId() const { return m_projectId; }
    bool hasWhen() const { return m_hasWhen; }
    QDateTime whenDate() const { return m_whenDate; }
    bool hasDeadline() const { return m_hasDeadline; }
    QDateTime deadlineDate() const { return m_deadlineDate; }
    bool evening() const { return m_evening; }
    bool someday() const { return m_someday; }
    bool inToday() const { return m_inToday; }
    QString newTag() const { return m_newTag; }
    void setNewTag(const QString &text);
    QString newItem() const { return m_newItem; }
    void setNewItem(const QString &text);
    // Whether a delayed save of the notes is waiting for its pause to end.
    bool notesSavePending() const { return m_notesTimer.isActive(); }

    bool taskExists() const { return m_task.has_value(); }
    // The task exists and the server has not numbered it yet.
    bool unsynced() const { return m_task && m_task->id.isEmpty(); }
    // The task's title, or "任务" when it is absent or its title is empty.
    QString taskTitle() const;
    // "收件箱", "Area / Project" or the project's name alone.
    QString pathLabel() const;
    // "收件箱" (the empty id) first, then every project a task can be moved to.
    const QList<TasksScopeOption> &projectOptions() const { return m_projectOptions; }
    QVariantList projectOptionsList() const;
    std::optional<Quadrant> currentQuadrant() const;
    // "Q1" to "Q4", or the empty text for none.
    QString currentQuadrantText() const;
    bool isCompleted() const { return m_task && m_task->isCompleted(); }
    // "标记未完成" for a completed task, else "标记完成".
    QString completionTitle() const;
    // Not for a task the server has not numbered yet: its completion could not travel with its create.
    bool canToggleCompletion() const { return !unsynced(); }
    // The task's title, or the empty text when it is absent.
    QString deleteMessage() const;
    // Rows with the role "tag", in stored order.
    KeyedListModel *tagRows() { return &m_tagRows; }
    // Rows with the roles "itemId", "title" and "completed", in stored order.
    KeyedListModel *checklistRows() { return &m_checklistRows; }

    // Takes the local copies from the task, and forgets that the user typed in the title or the
    // notes; nothing when it is absent.
    Q_INVOKABLE void load();
    Q_INVOKABLE void commitTitle();
    Q_INVOKABLE void commitNotes();
    // The project picker's choice: the empty id is the inbox.
    Q_INVOKABLE void selectProject(const QString &projectId);
    // "Q1" to "Q4", or anything else for none; sent even when it is already the task's quadrant.
    Q_INVOKABLE void chooseQuadrant(const QString &quadrant);
    // The pickers' confirmed times.
    Q_INVOKABLE void setWhenDate(const QDateTime &date);
    Q_INVOKABLE void setDeadlineDate(const QDateTime &date);
    Q_INVOKABLE void clearWhen();
    Q_INVOKABLE void setWhenToday();
    Q_INVOKABLE void clearDeadline();
    Q_INVOKABLE void setDeadlineToday();
    // A switch's new value; the other two flags keep the editor's values.
    Q_INVOKABLE void setEvening(bool on) { commitFlags(on, std::nullopt, std::nullopt); }
    Q_INVOKABLE void setSomeday(bool on) { commitFlags(std::nullopt, on, std::nullopt); }
    Q_INVOKABLE void setInToday(bool on) { commitFlags(std::nullopt, std::nullopt, on); }
    void commitFlags(std::optional<bool> evening, std::optional<bool> someday, std::optional<bool> inToday);
    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(const QString &tag);
    Q_INVOKABLE void addItem();
    Q_INVOKABLE void toggleItem(const QString &itemId);
    Q_INVOKABLE void removeItem(const QString &itemId);
    Q_INVOKABLE void toggleCompleted();
    Q_INVOKABLE void deleteTask();
    // The page left the navigation stack, or the app is quitting: the title, then the notes are
    // written if they differ; a pending delayed save of the notes still runs.
    Q_INVOKABLE void disappeared();

Q_SIGNALS:
    void appStateChanged();
    void routeChanged();
    void titleChanged();
    void notesChanged();
    void projectIdChanged();
    void datesChanged();
    void flagsChanged();
    void newTagChanged();
    void newItemChanged();
    void taskChanged();

private:
    // Finds the task in the current document and rebuilds everything read from it.
    void refresh();
    std::optional<TodoTask> findTask(const LumoraData &data) const;
    // A write was sent with this patch: the record the editor follows changes with it.
    void wrote(const JSONValue::Object &patch);
    QDateTime now() const;
    QDateTime todayAt(int hour) const;

    QPointer<AppState> m_appState;
    bool m_hasRoute = false;
    bool m_loaded = false; // load() ran for this route
    TodoTask m_record;     // as last seen or written; an unnumbered one is found by it
    std::optional<TodoTask> m_task;

    QString m_title;
    bool m_titleEdited = false;
    QString m_notes;
    bool m_notesEdited = false;
    QTimer m_notesTimer;
    QString m_projectId;
    bool m_hasWhen = false;
    QDateTime m_whenDate = QDateTime::currentDateTimeUtc();
    bool m_hasDeadline = false;
    QDateTime m_deadlineDate = QDateTime::currentDateTimeUtc();
    bool m_evening = false;
    bool m_someday = false;
    bool m_inToday = false;
    QString m_newTag;
    QString m_newItem;

    QList<TasksScopeOption> m_projectOptions;
    KeyedListModel m_tagRows{{"tag"}};
    KeyedListModel m_checklistRows{{"itemId", "title", "completed"}};
};

} // namespace lumora
