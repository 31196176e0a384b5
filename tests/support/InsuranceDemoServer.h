#pragma once

#include "DevServerThread.h"
#include "Services/InMemorySecureStore.h"

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace lumora {
class AppState;
}

namespace lumora::devserver {
class Store;
}

namespace lumora::test {

// The stand-in server holding the demo family's insurance register (four members, nine policies, a
// pasted policy text) around `today`, for the insurance screens' tests and gallery pages.
class InsuranceDemoServer {
public:
    static inline const QString password = QStringLiteral("open sesame");

    explicit InsuranceDemoServer(QDate today = QDate::currentDate());
    // The demo data changed by `edit` before the server reads it, as another client might have left it.
    InsuranceDemoServer(QDate today, const std::function<void(devserver::Store &)> &edit);

    devserver::DevServerThread &server() { return *m_server; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<devserver::DevServerThread> m_server;
};

// The folder and in-memory password store of app states signed in to a demo server; it outlives the
// states it starts.
class InsuranceDemoHome {
public:
    // The app's state on the demo's server, signed in, its snapshot and settings in this folder.
    std::unique_ptr<AppState> signIn(InsuranceDemoServer &demo);
    // The folder, for files of the test's own beside the state's.
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    InMemorySecureStore m_store;
};

} // namespace lumora::test
