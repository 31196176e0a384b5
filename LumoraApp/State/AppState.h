#pragma once

#include "Components/Clipboard.h"
#include "Components/Clock.h"
#include "Components/UrlOpener.h"
#include "DesignSystem/ThemeMode.h"
#include "api/APIClient.h"
#include "api/JSONValue.h"
#include "model/DocumentChange.h"
#include "model/LumoraData.h"
#include "sync/Repository.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QSettings;

namespace lumora {

class SecureStore;

// Where the state keeps what outlives the process; tests give it folders of their own.
struct AppStateStorage {
    std::optional<QString> snapshotDirectory; // the snapshot's usual folder when absent
    std::optional<QString> settingsFile;      // the application's settings when absent
    // The snapshot of years of data takes a while to read: the app reads it once its window is up
    // (readSnapshot()), instead of while the state is made.
    bool readSnapshotLater = false;
};

// The one state object of the app: a copy of the synced document that every screen shows, the sync
// state, whether the user is signed in, the last sign-in error and the chosen theme. It owns the HTTP
// client and the repository, and offers sign-in, its restore at start-up, refresh, sign-out and the
// synced edits. Everything runs on the main thread; nothing here fails towards its caller: sign-in
// failures end in loginError, edit failures in the sync state.
//
// Every synced edit goes through repository() and finishes with publishRepositoryDocument(), or the
// screens keep showing the old document.
class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes its one AppState at start-up")
    Q_PROPERTY(SyncStatus syncStatus READ syncStatus NOTIFY syncStateChanged)
    Q_PROPERTY(QString syncMessage READ syncMessage NOTIFY syncStateChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY isAuthenticatedChanged)
    Q_PROPERTY(bool hasLoginError READ hasLoginError NOTIFY loginErrorChanged)
    Q_PROPERTY(QString loginError READ loginErrorText NOTIFY loginErrorChanged)
    Q_PROPERTY(lumora::ThemeModes::ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString serverHost READ serverHost CONSTANT)

public:
    // The sync state as the banner shows it; the order is the banner's.
    enum SyncStatus { Idle, Syncing, Offline, Failed };
    Q_ENUM(SyncStatus)

    static QString themeModeKey() { return QStringLiteral("lumora_theme_mode"); }

    // The password store must outlive the state.
    AppState(QString baseURL, QStringList fallbackURLs, SecureStore &secureStore, AppStateStorage storage = {},
             QObject *parent = nullptr);
    ~AppState() override;

    const LumoraData &data() const { return m_data; }
    void setData(LumoraData data);
    // Counts the documents published: data() is the dataSerial()-th.
    quint64 dataSerial() const { return m_dataSerial; }
    // How data() differs from `shown`, a screen's copy of the document published as `serial` (none: a
    // document of its own). For the one before data(), setData() has worked it out already.
    DocumentChange changeSince(std::optional<quint64> serial, const LumoraData &shown) const;
    const Repository::SyncState &syncState() const { return m_syncState; }
    void setSyncState(Repository::SyncState state);
    SyncStatus syncStatus() const;
    QString syncMessage() const { return m_syncState.message; }
    bool isAuthenticated() const { return m_isAuthenticated; }
    void setAuthenticated(bool authenticated);
    const std::optional<QString> &loginError() const { return m_loginError; }
    void setLoginError(std::optional<QString> error);
    bool hasLoginError() const { return m_loginError.has_value(); }
    QString loginErrorText() const { return m_loginError.value_or(QString()); }
    ThemeMode themeMode() const { return m_themeMode; }
    // Stores the mode, on every set.
    void setThemeMode(ThemeMode mode);

    // Reads the offline snapshot into the repository and data(), unless that has happened already;
    // everything that needs the repository does it first.
    void readSnapshot();
    // The same with the file read and decoded on a worker, so that the screens stay live meanwhile; the
    // snapshot comes in with one publication of data(). Whatever needs the repository before then reads
    // the file itself, and what the worker read is dropped.
    QCoro::Task<> loadSnapshot();
    // The snapshot is in, by either way.
    bool hasReadSnapshot() const { return m_repository != nullptr; }

    APIClient &api() const { return *m_api; }
    // A request, or the repository's refresh, write or snapshot save, is still on its way.
    bool isBusy() const;
    Repository &repository();
    // Publishes the repository's document as data(): the last step of an edit made through repository().
    void publishRepositoryDocument();
    SecureStore &secureStore() const { return m_secureStore; }
    // The settings the app keeps (the theme, what the ledger remembers).
    QSettings &settings() const { return *m_settings; }
    // The current instant of every rule, and its tick at each new minute.
    Clock &clock() const { return *m_clock; }
    // Where web links go: the system's browser, or a test's recorder.
    UrlOpener &urlOpener() const { return *m_urlOpener; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener) { m_urlOpener = std::move(opener); }
    // Where copied texts go: the system's clipboard, or a test's recorder.
    Clipboard &clipboard() const { return *m_clipboard; }
    void setClipboard(std::unique_ptr<Clipboard> clipboard) { m_clipboard = std::move(clipboard); }
    // The host of the server the app was started with.
    QString serverHost() const;

    // Signs in with a typed password; true when the server took it.
    QCoro::Task<bool> login(QString password);
    // Signs in with the stored password, if there is one; any failure leaves the user signed out,
    // silently.
    QCoro::Task<> restoreSession();
    // Replays the pending writes and pulls the document.
    QCoro::Task<> refresh();
    // The same, for buttons: starts it and returns.
    Q_INVOKABLE void startRefresh();
    // Signs out and forgets the stored password; the document and its snapshot stay.
    Q_INVOKABLE void logout();

    // Lookups in data(): the first record with the id, archived ones included.
    std::optional<Area> area(const std::optional<QString> &id) const { return m_data.area(id); }
    std::optional<Project> project(const std::optional<QString> &id) const { return m_data.project(id); }
    std::optional<FinanceCategory> category(const std::optional<QString> &id) const { return m_data.category(id); }
    std::optional<Account> account(const std::optional<QString> &id) const { return m_data.account(id); }
    // The record's name, or the empty text.
    QString areaName(const std::optional<QString> &id) const;
    QString projectName(const std::optional<QString> &id) const;

Q_SIGNALS:
    void dataChanged();
    void syncStateChanged();
    void isAuthenticatedChanged();
    void loginErrorChanged();
    void themeModeChanged();
    // A sign-in or a refresh ended with every queued write on the server.
    void queueDrained();

private:
    void startRepository(Repository::SnapshotFile read);
    // After the server took the password: the queue replayed, then the server's document.
    QCoro::Task<> syncAfterSignIn(LumoraData document);
    void signOutRefused();
    // After a failed sign-in: a password the user is signed in with stays.
    void forgetPasswordUnlessSignedIn();

    SecureStore &m_secureStore;
    std::unique_ptr<Clock> m_clock = std::make_unique<Clock>();
    std::unique_ptr<UrlOpener> m_urlOpener = std::make_unique<DesktopUrlOpener>();
    std::unique_ptr<Clipboard> m_clipboard = std::make_unique<SystemClipboard>();
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<APIClient> m_api;
    QString m_serverHost; // of the configured server, whichever candidate last answered
    std::optional<QString> m_snapshotDirectory;
    std::unique_ptr<Repository> m_repository; // made by readSnapshot() or loadSnapshot()

    LumoraData m_data;
    quint64 m_dataSerial = 0;
    DocumentChange m_dataChange; // from the document before data()
    Repository::SyncState m_syncState = Repository::SyncState::idle();
    bool m_isAuthenticated = false;
    int m_loginsRunning = 0; // a restore that reads the keychain late leaves these alone
    std::optional<QString> m_loginError;
    ThemeMode m_themeMode = ThemeMode::System;
};

} // namespace lumora
