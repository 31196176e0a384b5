#pragma once

#include "Features/Notifications/NotificationScheduler.h"
#include "LumoraCore/util/Scopes.h"
#include "support/TestApp.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumora::test {

// The document of the editor's tests: a task in a project of an area with a quadrant, a planned time,
// tags and sub-items (two of them sharing an id); an inbox task whose planned time does not parse; a
// task in a project without an area; one whose project is gone.
inline const QByteArray taskDetailDocument = R"({
  "areas": [{"id": "a1", "name": "工作"}],
  "projects": [{"id": "p1", "name": "周报", "areaId": "a1"}, {"id": "p2", "name": "杂项"}],
  "tasks": [{"id": "t1", "title": "写周报", "notes": "旧的", "projectId": "p1", "importance": "high",
             "urgency": "high", "when": "2026-12-18T01:00:00.000Z", "inToday": true,
             "tags": ["工作", "家", "工作"],
             "checklist": [{"id": "c_1", "title": "甲", "completed": false},
                           {"id": "c_1", "title": "乙", "completed": false},
                           {"id": "c_2", "title": "丙", "completed": true}]},
            {"id": "t2", "title": "买菜", "when": "2025-01-05", "deadline": "明天"},
            {"id": "t3", "title": "", "projectId": "p2", "completedAt": "2026-12-16T12:00:00.000Z"},
            {"id": "t4", "title": "旧任务", "projectId": "p_gone"}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

// The writes the stand-in server received (every request but the pulls).
inline QList<devserver::RecordedRequest> serverWrites(const devserver::DevServerThread &server)
{
    QList<devserver::RecordedRequest> writes;
    for (const devserver::RecordedRequest &request : server.requests()) {
        if (request.method != "GET")
            writes.append(request);
    }
    return writes;
}

inline QJsonObject jsonBody(const devserver::RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

inline QJsonObject jsonObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

inline QJsonArray serverTasks(const devserver::DevServerThread &server)
{
    return QJsonDocument::fromJson(server.document()).object().value(u"tasks"_qs).toArray();
}

// Gives queued work a moment in which a write that was started would reach the server; used before
// checking that nothing was sent.
inline void letWritesArrive()
{
    waitUntil([] { return false; }, std::chrono::milliseconds(150));
}

// A notification centre that counts how often the reminders were rebuilt: each writer does it once as
// its last step, so the count tells how many writers have finished. The editor drops the writers'
// tasks; a test waits for them before it ends, or their frames outlive the state they await.
class CountingNotificationCenter final : public NotificationCenter {
public:
    using NotificationCenter::NotificationCenter;

    QCoro::Task<bool> requestAuthorization() override { co_return false; }
    QCoro::Task<NotificationAuthorization> authorizationStatus() override
    {
        co_return NotificationAuthorization::NotDetermined;
    }
    QCoro::Task<QList<NotificationRequest>> pendingRequests() override { co_return {}; }
    void add(NotificationRequest request) override
    {
        if (request.identifier == NotificationScheduler::dailySummaryID)
            ++rebuilds;
    }
    void remove(const QStringList &) override {}
    void removeAll() override {}

    int rebuilds = 0;
};

// A signed-in state on the stand-in server holding that document, the device in the zone of the test
// on Thursday 2026-12-17 at 10:30, reminders going to a recording centre. The fixtures of the editor's
// view-model and screen tests mix it in and call start() from SetUp().
class TaskDetailWorld {
public:
    explicit TaskDetailWorld(const QByteArray &zone = "Asia/Shanghai") : m_zone(zone), m_zoneId(zone) {}
    ~TaskDetailWorld() { NotificationScheduler::shared().setCenter(nullptr); }
    TaskDetailWorld(const TaskDetailWorld &) = delete;
    TaskDetailWorld &operator=(const TaskDetailWorld &) = delete;

    void start()
    {
        NotificationScheduler::shared().setCenter(&notifications);
        app.server.setDocument(taskDetailDocument);
        state = &app.launch();
        state->clock().setNow(thursdayMorning());
        ASSERT_TRUE(QCoro::waitFor(state->login(TestApp::password)));
        processEvents();
        app.server.clearRequests();
        notifications.rebuilds = 0;
    }

    QDateTime thursdayMorning() const { return QDateTime(QDate(2026, 12, 17), QTime(10, 30), QTimeZone(m_zoneId)); }
    QTimeZone zone() const { return QTimeZone(m_zoneId); }

    QList<devserver::RecordedRequest> writes() const { return serverWrites(app.server); }
    // Waits for the n-th writer since the start (or the last clearWrites()) to finish.
    bool waitForWriters(int count)
    {
        return waitUntil([&] { return notifications.rebuilds >= count; });
    }
    void clearWrites()
    {
        app.server.clearRequests();
        notifications.rebuilds = 0;
    }
    // The task of the server's document with that id (an empty object when there is none).
    QJsonObject serverTask(const QString &id) const
    {
        for (const QJsonValue &task : serverTasks(app.server)) {
            if (task[u"id"_qs] == id)
                return task.toObject();
        }
        return {};
    }

    DeviceZoneScope m_zone;
    QByteArray m_zoneId;
    CountingNotificationCenter notifications;
    TestApp app;
    AppState *state = nullptr;
};

class TaskDetailFixture : public ::testing::Test, public TaskDetailWorld {
protected:
    explicit TaskDetailFixture(const QByteArray &zone = "Asia/Shanghai") : TaskDetailWorld(zone) {}
    void SetUp() override { start(); }
};

} // namespace lumora::test
