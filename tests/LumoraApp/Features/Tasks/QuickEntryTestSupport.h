#pragma once

#include "Features/Notifications/NotificationScheduler.h"
#include "LumoraCore/util/Scopes.h"
#include "support/RecordingNotificationCenter.h"
#include "support/TestApp.h"
#include "json/JsonReader.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumora::test {

// The document of the quick-entry and palette tests: two active areas with a project each, an archived
// area and an archived project, a project without an area and one whose area is gone, and a few tasks.
inline const QByteArray quickEntryDocument = R"({
  "areas": [{"id": "a1", "name": "工作"}, {"id": "a2", "name": "家里"},
            {"id": "a3", "name": "旧区域", "archived": true}, {"id": "a4", "name": "Work Stuff"}],
  "projects": [{"id": "p1", "name": "周报", "areaId": "a1"}, {"id": "p2", "name": "装修", "areaId": "a2"},
               {"id": "p3", "name": "杂项"}, {"id": "p4", "name": "旧周报", "areaId": "a1", "archived": true},
               {"id": "p5", "name": "Kitchen", "areaId": "a9"}, {"id": "p6", "name": "归档区里", "areaId": "a4",
               "archived": true}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1", "when": "2026-12-18T01:00:00.000Z"},
            {"id": "t2", "title": "买菜"},
            {"id": "t3", "title": "交电费", "completedAt": "2026-12-01T08:00:00.000Z"},
            {"id": "t4", "title": "整理旧周报", "projectId": "p4"},
            {"id": "t5", "title": ""}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

// 2026-12-17 10:30 in Shanghai, a Thursday.
inline QDateTime thursdayMorning()
{
    return QDateTime(QDate(2026, 12, 17), QTime(10, 30), QTimeZone("Asia/Shanghai"));
}

inline LumoraData decodedDocument(const QByteArray &json)
{
    std::optional<LumoraData> data = decodeRecord<LumoraData>(json, DecoderStyle::Plain);
    EXPECT_TRUE(data.has_value());
    return data.value_or(LumoraData::empty());
}

// The tasks the stand-in server holds.
inline QJsonArray serverTasks(const devserver::DevServerThread &server)
{
    return QJsonDocument::fromJson(server.document()).object().value(u"tasks"_qs).toArray();
}

// A state on the stand-in server holding that document, the device in Shanghai on Thursday morning,
// reminders going to a recording centre; over a plain test or a screen test.
template <typename Base> class QuickEntryFixtureOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        NotificationScheduler::shared().setCenter(&notifications);
        app.server.setDocument(quickEntryDocument);
        state = &app.launch();
        state->setData(decodedDocument(quickEntryDocument));
        state->clock().setNow(thursdayMorning());
    }
    void TearDown() override
    {
        Base::TearDown();
        NotificationScheduler::shared().setCenter(nullptr);
    }

    // Signs in, which pulls the server's document.
    void signIn()
    {
        ASSERT_TRUE(QCoro::waitFor(state->login(TestApp::password)));
        processEvents();
    }

    // Whether the document holds that many tasks, the last numbered by the server: the writer of a
    // task just created has finished.
    bool createdAndNumbered(qsizetype tasks)
    {
        return waitUntil([&] {
            const QList<TodoTask> &all = state->data().tasks;
            return all.size() == tasks && !all.last().id.isEmpty();
        });
    }

    DeviceZoneScope zone{"Asia/Shanghai"};
    RecordingNotificationCenter notifications;
    TestApp app;
    AppState *state = nullptr;
};

using QuickEntryFixture = QuickEntryFixtureOn<::testing::Test>;

} // namespace lumora::test
