#pragma once

#include "State/AppState.h"
#include "support/TestApp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gmock/gmock.h>

#include <ostream>

namespace lumora::test {

// A document with areas and projects of every kind the rules tell apart: an area with two active
// projects and an archived one, an area without colour, an empty area, an archived area with a
// project, and a project without area; tasks open, completed and set aside for someday.
inline const QByteArray scopeDocument = R"({
  "areas": [{"id": "a1", "name": "工作", "color": "#B6D2DE"}, {"id": "a2", "name": "家里"},
            {"id": "a3", "name": "空的", "color": ""}, {"id": "a4", "name": "旧区域", "archived": true}],
  "projects": [{"id": "p1", "name": "周报", "areaId": "a1", "kind": "sequential"},
               {"id": "p2", "name": "旧项目", "areaId": "a1", "archived": true},
               {"id": "p3", "name": "装修", "areaId": "a2", "kind": "parallel"},
               {"id": "p4", "name": "季度计划", "areaId": "a1"},
               {"id": "p5", "name": "搬家", "areaId": "a4"},
               {"id": "p6", "name": "杂事"}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1"},
            {"id": "t2", "title": "交周报", "projectId": "p1", "completedAt": "2026-03-01T08:00:00.000Z"},
            {"id": "t3", "title": "买菜"},
            {"id": "t4", "title": "改周报", "projectId": "p1", "someday": true}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

// A request as the tests compare it: method, path and the body as a JSON tree.
struct Sent {
    QByteArray method;
    QString path;
    QJsonDocument body;

    bool operator==(const Sent &) const = default;
    friend void PrintTo(const Sent &sent, std::ostream *out)
    {
        *out << sent.method.constData() << ' ' << sent.path.toStdString() << ' '
             << sent.body.toJson(QJsonDocument::Compact).constData();
    }
};

inline Sent sent(const char *method, const QString &path, const char *body = "")
{
    return {method, path, QJsonDocument::fromJson(body)};
}

// Lets the writers a test started run to their end, so that none is left waiting on a state that the
// test then destroys: the state has stopped syncing and published nothing more for a while.
inline void waitForWritersToFinish(AppState &state)
{
    int changes = 0;
    const QMetaObject::Connection counting = QObject::connect(&state, &AppState::dataChanged, [&] { ++changes; });
    int seen = -1;
    waitUntil([&] {
        if (state.syncStatus() != AppState::Syncing && changes == seen)
            return true;
        seen = changes;
        QTest::qWait(150);
        return false;
    });
    QObject::disconnect(counting);
}

// Signed in against the stand-in server holding scopeDocument, with the sign-in's requests forgotten.
class SignedInScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.server.setDocument(scopeDocument);
        AppState &state = app.launch();
        ASSERT_TRUE(QCoro::waitFor(state.login(TestApp::password)));
        processEvents();
        app.server.clearRequests();
    }
    void TearDown() override { waitForWritersToFinish(state()); }

    AppState &state() { return app.state(); }

    // The writes the server received, pulls left out.
    QList<Sent> writes() const
    {
        QList<Sent> result;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method != "GET")
                result.append({request.method, request.path, QJsonDocument::fromJson(request.body)});
        }
        return result;
    }

    QStringList summaries() const
    {
        QStringList result;
        for (const Sent &write : writes())
            result.append(QString::fromLatin1(write.method) + u' ' + write.path);
        return result;
    }

    LumoraData serverData() const { return *decodeRecord<LumoraData>(app.server.document(), DecoderStyle::Plain); }

    TestApp app;
};

} // namespace lumora::test
