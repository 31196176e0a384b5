#pragma once

#include "Features/Checklists/ChecklistDetailViewModel.h"
#include "Features/Checklists/ChecklistSupport.h"
#include "checklists/ChecklistEndpoints.h"
#include "support/AwaitTask.h"
#include "support/TestApp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumora::test {

// The app's state against the stand-in with the password set, and what the server was sent.
struct ChecklistDetailTestApp {
    ChecklistDetailTestApp()
    {
        AppState &state = app.launch();
        state.api().setPassword(TestApp::password);
    }

    AppState &state() { return app.state(); }
    APIClient &api() { return app.state().api(); }

    // The id of the seeded list with that name (0 when there is none).
    qint64 listNamed(const QString &name)
    {
        for (const ChecklistList &list : lumora::testing::awaitTask(checklists(api())))
            if (list.name == name)
                return list.id;
        return 0;
    }

    // A new list holding entries of these contents and categories (none: no category), in this order.
    qint64 makeList(const QString &name, const QList<std::pair<QString, std::optional<QString>>> &entries)
    {
        ChecklistCreate create;
        create.name = name;
        const qint64 id =
            CLSupport::integerMember(lumora::testing::awaitTask(createChecklist(api(), create)), u"id"_qs).value_or(0);
        for (const auto &[content, category] : entries) {
            ChecklistItemCreate item;
            item.content = content;
            item.priority = u"normal"_qs;
            item.category = category;
            lumora::testing::awaitTask(addChecklistItem(api(), id, item));
        }
        return id;
    }

    QList<devserver::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    // The bodies sent with that method to that path, as compact JSON.
    QStringList bodiesTo(const QByteArray &method, const QString &path) const
    {
        QStringList bodies;
        for (const devserver::RecordedRequest &request : requestsTo(method, path))
            bodies.append(QString::fromUtf8(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact)));
        return bodies;
    }

    TestApp app;
};

inline QString listPath(qint64 id)
{
    return u"/api/checklists/lists/" + QString::number(id);
}

inline QString itemPath(qint64 listId, qint64 itemId)
{
    return listPath(listId) + u"/items/" + QString::number(itemId);
}

} // namespace lumora::test
