#include "State/AppState.h"

#include "Components/SecureStore.h"
#include "api/APIError.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QPointer>
#include <QSettings>
#include <QUrl>

namespace lumora {

namespace {

static_assert(int(AppState::Idle) == 0 && int(AppState::Failed) == 3, "the banner's order of states");

std::unique_ptr<QSettings> openSettings(const std::optional<QString> &file)
{
    if (file)
        return std::make_unique<QSettings>(*file, QSettings::IniFormat);
    return std::make_unique<QSettings>();
}

ThemeMode storedThemeMode(const QSettings &settings)
{
    const QVariant stored = settings.value(AppState::themeModeKey());
    if (stored.typeId() != QMetaType::QString)
        return ThemeMode::System;
    return themeModeFromRawValue(stored.toString()).value_or(ThemeMode::System);
}

const auto documentPath = u"/api/data"_qs;

} // namespace

AppState::AppState(QString baseURL, QStringList fallbackURLs, SecureStore &secureStore, AppStateStorage storage,
                   QObject *parent)
    : QObject(parent), m_secureStore(secureStore), m_settings(openSettings(storage.settingsFile)),
      m_serverHost(QUrl(baseURL).host())
{
    m_api = std::make_unique<APIClient>(std::move(baseURL), std::move(fallbackURLs), std::nullopt,
                                        APIClient::defaultTimeout, openSettings(storage.settingsFile));
    // Queued: the screen that asked may be torn down by the sign-out, and must not be under its own handler.
    // A refusal of a password the user has since replaced (or of one typed on the login screen) is no news.
    const QPointer<AppState> self(this);
    m_api->onUnauthorized = [self](const std::optional<QString> &refused) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, refused] {
                if (self && self->m_isAuthenticated && self->m_api->password() == refused)
                    self->signOutRefused();
            },
            Qt::QueuedConnection);
    };
    m_themeMode = storedThemeMode(*m_settings);
    m_snapshotDirectory = std::move(storage.snapshotDirectory);
    if (!storage.readSnapshotLater)
        readSnapshot();
}

void AppState::readSnapshot()
{
    if (m_repository)
        return;
    const LocalCache cache(m_snapshotDirectory);
    startRepository(Repository::readSnapshotFile(cache));
}

QCoro::Task<> AppState::loadSnapshot()
{
    if (m_repository)
        co_return;
    const QPointer<AppState> self(this);
    QFuture<Repository::SnapshotFile> reading =
        runInBackground([cache = LocalCache(m_snapshotDirectory)] { return Repository::readSnapshotFile(cache); });
    Repository::SnapshotFile read = co_await reading;
    if (self && !m_repository)
        startRepository(std::move(read));
}

void AppState::startRepository(Repository::SnapshotFile read)
{
    m_repository = std::make_unique<Repository>(*m_api, LocalCache(m_snapshotDirectory), std::move(read));

    // The repository may report from deep inside an operation that a screen started; the state is
    // published afterwards, from the event loop, so no screen is torn down under its own handler.
    const QPointer<AppState> self(this);
    m_repository->onStateChange = [self](const Repository::SyncState &state) {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, state] {
                self->setSyncState(state);
                self->setData(self->m_repository->data());
            },
            Qt::QueuedConnection);
    };
    m_repository->onUnauthorized = [self] {
        if (self)
            QMetaObject::invokeMethod(self.data(), &AppState::signOutRefused, Qt::QueuedConnection);
    };
    setData(m_repository->data());
    if (const std::optional<QString> &problem = m_repository->snapshotProblem())
        setSyncState(Repository::SyncState::failed(*problem));
}

Repository &AppState::repository()
{
    readSnapshot();
    return *m_repository;
}

void AppState::publishRepositoryDocument()
{
    setData(repository().data());
}

AppState::~AppState()
{
    if (!m_repository)
        return;
    m_repository->onStateChange = nullptr;
    m_repository->onUnauthorized = nullptr;
}

bool AppState::isBusy() const
{
    return m_api->requestsInFlight() > 0 || (m_repository && m_repository->isBusy());
}

void AppState::setData(LumoraData data)
{
    m_dataChange = DocumentChange::between(m_data, data);
    ++m_dataSerial;
    // The screens let go of their copies of the last document as they take this one. Whichever copy
    // goes last frees years of records: this one, on a worker, once they all have.
    LumoraData previous = std::exchange(m_data, std::move(data));
    Q_EMIT dataChanged();
    runInBackground([previous = std::move(previous)] {});
}

DocumentChange AppState::changeSince(std::optional<quint64> serial, const LumoraData &shown) const
{
    if (serial && *serial + 1 == m_dataSerial)
        return m_dataChange;
    return DocumentChange::between(shown, m_data);
}

void AppState::setSyncState(Repository::SyncState state)
{
    if (state == m_syncState)
        return;
    m_syncState = std::move(state);
    Q_EMIT syncStateChanged();
}

AppState::SyncStatus AppState::syncStatus() const
{
    switch (m_syncState.kind) {
    case Repository::SyncState::Kind::Failed:
        return Failed;
    case Repository::SyncState::Kind::Syncing:
        return Syncing;
    case Repository::SyncState::Kind::Offline:
        return Offline;
    case Repository::SyncState::Kind::Idle:
        break;
    }
    return Idle;
}

void AppState::setAuthenticated(bool authenticated)
{
    if (authenticated == m_isAuthenticated)
        return;
    m_isAuthenticated = authenticated;
    Q_EMIT isAuthenticatedChanged();
}

void AppState::setLoginError(std::optional<QString> error)
{
    if (error == m_loginError)
        return;
    m_loginError = std::move(error);
    Q_EMIT loginErrorChanged();
}

void AppState::setThemeMode(ThemeMode mode)
{
    const bool changed = mode != m_themeMode;
    m_themeMode = mode;
    m_settings->setValue(themeModeKey(), themeModeRawValue(mode));
    if (changed)
        Q_EMIT themeModeChanged();
}

QString AppState::serverHost() const
{
    return m_serverHost;
}

namespace {

// Counts a running sign-in for as long as the coroutine holds it, if the state is still there.
class RunningLogin {
public:
    explicit RunningLogin(QPointer<AppState> state, int &count) : m_state(std::move(state)), m_count(count)
    {
        ++m_count;
    }
    ~RunningLogin()
    {
        if (m_state)
            --m_count;
    }
    RunningLogin(const RunningLogin &) = delete;
    RunningLogin &operator=(const RunningLogin &) = delete;

private:
    QPointer<AppState> m_state;
    int &m_count;
};

} // namespace

QCoro::Task<bool> AppState::login(QString password)
{
    const QPointer<AppState> self(this);
    const RunningLogin running(self, m_loginsRunning);
    m_api->setPassword(password);
    try {
        LumoraData document = co_await m_api->get<LumoraData>(documentPath);
        if (!self)
            co_return false;
        m_api->setPassword(password);
        co_await m_secureStore.save(password);
        if (!self)
            co_return false;
        // A restore or another sign-in may have set its own password while the keychain wrote.
        m_api->setPassword(password);
        setAuthenticated(true);
        setLoginError(std::nullopt);
        co_await syncAfterSignIn(std::move(document));
        co_return true;
    } catch (const APIError &error) {
        if (!self)
            co_return false;
        forgetPasswordUnlessSignedIn();
        if (error.isUnauthorized()) {
            setLoginError(u"密码错误"_qs);
        } else {
            const QString description = error.errorDescription();
            setLoginError(description.isEmpty() ? u"登录失败"_qs : description);
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return false;
        forgetPasswordUnlessSignedIn();
        setLoginError(QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<> AppState::restoreSession()
{
    const QPointer<AppState> self(this);
    const std::optional<QString> stored = co_await m_secureStore.load();
    // A keychain that answers late must not replace the password of a sign-in by hand.
    if (!self || !stored || m_isAuthenticated || m_loginsRunning > 0)
        co_return;
    m_api->setPassword(*stored);
    try {
        LumoraData document = co_await m_api->get<LumoraData>(documentPath);
        if (!self || m_isAuthenticated)
            co_return;
        // A wrong password typed meanwhile may have replaced the stored one in the client.
        m_api->setPassword(*stored);
        setAuthenticated(true);
        co_await syncAfterSignIn(std::move(document));
    } catch (const std::exception &) {
        if (self)
            forgetPasswordUnlessSignedIn();
    }
}

// Writes queued while signed out (a refused password among them) go first: adopting the server's copy
// before them would show a document without them, and the replay could no longer tell the records its
// creates may already have made from the ones this device knew.
QCoro::Task<> AppState::syncAfterSignIn(LumoraData document)
{
    if (repository().pending().isEmpty()) {
        repository().adopt(document);
        setData(std::move(document));
    }
    co_await refresh();
}

QCoro::Task<> AppState::refresh()
{
    const QPointer<AppState> self(this);
    co_await repository().refresh();
    if (!self)
        co_return;
    setData(m_repository->data());
    if (m_repository->pending().isEmpty())
        Q_EMIT queueDrained();
}

void AppState::startRefresh()
{
    refresh();
}

void AppState::logout()
{
    setAuthenticated(false);
    m_api->setPassword(std::nullopt);
    m_secureStore.remove();
}

void AppState::signOutRefused()
{
    setAuthenticated(false);
    m_api->setPassword(std::nullopt);
    setLoginError(u"密码已失效，请重新登录"_qs);
}

void AppState::forgetPasswordUnlessSignedIn()
{
    if (!m_isAuthenticated)
        m_api->setPassword(std::nullopt);
}

QString AppState::areaName(const std::optional<QString> &id) const
{
    const std::optional<Area> found = area(id);
    return found ? found->name : QString();
}

QString AppState::projectName(const std::optional<QString> &id) const
{
    const std::optional<Project> found = project(id);
    return found ? found->name : QString();
}

} // namespace lumora
