/*
 * Prepares a data file in a temporary folder, starts a server on it, and signs app states in to
 * that server. Server and home each own their folder, so several states can share one home.
 */
#include "support/InsuranceDemoServer.h"

#include "FeatureDemoData.h"
#include "State/AppState.h"
#include "Store.h"

#include <QDir>

namespace lumora::test {

InsuranceDemoServer::InsuranceDemoServer(QDate today) : InsuranceDemoServer(today, [](devserver::Store &) {})
{
}

InsuranceDemoServer::InsuranceDemoServer(QDate today, const std::function<void(devserver::Store &)> &edit)
{
    const QString dataFile = QDir(m_folder.path()).filePath(u"data.json"_qs);
    devserver::Store store(dataFile);
    devserver::seedFeatureDemo(store, today);
    edit(store);
    QString error;
    // Seed and edit must both be on disk before the server is given the file; this store is gone
    // after the constructor.
    store.saveChanges(&error);
    m_server = std::make_unique<devserver::DevServerThread>(password, dataFile);
}

std::unique_ptr<AppState> InsuranceDemoHome::signIn(InsuranceDemoServer &demo)
{
    const QDir folder(m_folder.path());
    auto state =
        std::make_unique<AppState>(demo.server().baseUrl(), QStringList{}, m_store,
                                   AppStateStorage{folder.filePath(u"Lumora"_qs), folder.filePath(u"settings.ini"_qs)});
    state->api().setPassword(InsuranceDemoServer::password);
    state->setAuthenticated(true);
    return state;
}

} // namespace lumora::test
