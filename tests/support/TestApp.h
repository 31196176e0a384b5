#pragma once

#include "DevServerThread.h"
#include "Services/InMemorySecureStore.h"
#include "State/AppState.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

namespace lumora::test {

// The app's state as a test starts it: the stand-in server on loopback with a known password, an
// in-memory password store, and the snapshot and settings in a folder of the test's own. launch() is
// a start of the app; calling it again is the next start, on the same folder, store and server.
class TestApp {
public:
    static inline const QString password = QStringLiteral("open sesame");

    // Keeps the password in `store` (which must outlive the app) instead of its in-memory store.
    explicit TestApp(SecureStore *store = nullptr);
    // Lets the app's requests and saves end first, within a few seconds.
    ~TestApp();

    AppState &launch();
    AppState &state() { return *m_state; }
    // Ends the running "process": its state goes, the folder and the stored password stay.
    void quit();

    AppStateStorage storage() const;
    QString settingsFile() const;
    QString snapshotFolder() const;

    devserver::DevServerThread server{password};
    InMemorySecureStore secureStore;

private:
    SecureStore *m_store;
    QTemporaryDir m_folder;
    std::unique_ptr<AppState> m_state;
};

// Runs the event loop until the condition holds or the time is up; tells whether it holds.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Lets queued work (such as the sync state reports) run.
void processEvents();

} // namespace lumora::test
