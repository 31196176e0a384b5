/*
 * Starts an app against a local server that already holds the ledger, and reads the outcome back
 * from the server's side. Tests compare three views: the API, the stored document and the recorded
 * requests.
 */
#include "FinanceTabApp.h"

#include "support/AwaitTask.h"

#include <QCoroTask>
#include <QJsonDocument>

namespace lumora::test {

using lumora::testing::awaitTask;

FinanceTabApp::FinanceTabApp()
{
    // The document must be in place before the refresh, which pulls it into the app.
    app.server.setDocument(serverDocument);
    AppState &launched = app.launch();
    launched.api().setPassword(TestApp::password);
    QCoro::waitFor(launched.refresh());
    // Signing in and pulling leave requests behind; dropping them lets a test's log start with its
    // own.
    app.server.clearRequests();
}

QString FinanceTabApp::createTemplate(const QVariantMap &body)
{
    return awaitTask(state().api().requestJSONObject(HTTPMethod::Post, u"/api/finance/templates"_qs, body))
        .value(u"id"_qs)
        .toString()
        .value_or(QString());
}

double FinanceTabApp::serverBalance(const QString &accountId)
{
    for (const Account &account :
         awaitTask(state().api().request<QList<Account>>(HTTPMethod::Get, u"/api/finance/accounts"_qs))) {
        // An id that matches no account falls through to 0, which looks the same as an empty
        // account.
        if (account.id == accountId)
            return account.balance;
    }
    return 0;
}

QJsonObject FinanceTabApp::serverDocumentNow() const
{
    return QJsonDocument::fromJson(app.server.document()).object();
}

QStringList FinanceTabApp::requestLines() const
{
    QStringList lines;
    for (const devserver::RecordedRequest &request : app.server.requests())
        lines.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return lines;
}

QList<QJsonObject> FinanceTabApp::bodies(const QByteArray &method, const QString &path) const
{
    QList<QJsonObject> found;
    for (const devserver::RecordedRequest &request : app.server.requests()) {
        if (request.method == method && request.path == path)
            found.append(QJsonDocument::fromJson(request.body).object());
    }
    return found;
}

} // namespace lumora::test
