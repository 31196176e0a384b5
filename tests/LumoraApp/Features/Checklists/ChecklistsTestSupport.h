#pragma once

#include "checklists/ChecklistEndpoints.h"
#include "support/AwaitTask.h"
#include "support/TestApp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace lumora::test {

inline const QString checklistListsPath = u"/api/checklists/lists"_qs;

// The app's state against the stand-in, its client holding the password.
struct ChecklistsTestApp {
    ChecklistsTestApp()
    {
        AppState &state = app.launch();
        state.api().setPassword(TestApp::password);
    }

    AppState &state() { return app.state(); }

    // A list (or a template of the user's own) made on the server; its id.
    qint64 addList(const QString &name, bool isTemplate = false, std::optional<QString> destination = std::nullopt,
                   std::optional<QString> startDate = std::nullopt, std::optional<QString> endDate = std::nullopt)
    {
        ChecklistCreate list{
            name,        isTemplate, std::nullopt, std::move(destination), std::move(startDate), std::move(endDate),
            std::nullopt};
        const JSONValue::Object answer = lumora::testing::awaitTask(createChecklist(state().api(), std::move(list)));
        return qint64(answer.value(u"id"_qs).toNumber().value_or(0));
    }

    // The requests the server received with that method and path.
    QList<devserver::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    // The JSON body of the last such request, as an object.
    QJsonObject lastBody(const QByteArray &method, const QString &path) const
    {
        const QList<devserver::RecordedRequest> found = requestsTo(method, path);
        return found.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(found.last().body).object();
    }

    TestApp app;
};

} // namespace lumora::test
