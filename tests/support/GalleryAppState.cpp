/*
 * Drives a real AppState through its setters so that a gallery page can pick what it shows, and
 * follows each change with the one shared changed signal. The state keeps its files in a temporary
 * folder owned by this object. The demo data and a page's own document replace the same data in
 * the state, so whichever is set last is shown.
 */
#include "support/GalleryAppState.h"

#include "DemoData.h"
#include "util/DateUtils.h"

#include <QDir>
#include <QJsonDocument>

namespace lumora::test {

GalleryAppState::GalleryAppState(QObject *parent) : QObject(parent)
{
    const QDir folder(m_folder.path());
    // Members are destroyed in reverse order, so the state goes before the folder and the secure
    // store it was given.
    m_state =
        std::make_unique<AppState>(u"http://127.0.0.1:9"_qs, QStringList{}, m_secureStore,
                                   AppStateStorage{folder.filePath(u"Lumora"_qs), folder.filePath(u"settings.ini"_qs)});
}

GalleryAppState::~GalleryAppState() = default;

void GalleryAppState::setSignedIn(bool signedIn)
{
    m_state->setAuthenticated(signedIn);
    Q_EMIT changed();
}

void GalleryAppState::setSyncStatus(AppState::SyncStatus status)
{
    // Only the failed state takes over the message reported at this point; the other three are set
    // without it.
    const QString message = m_state->syncMessage();
    switch (status) {
    case AppState::Idle:
        m_state->setSyncState(Repository::SyncState::idle());
        break;
    case AppState::Syncing:
        m_state->setSyncState(Repository::SyncState::syncing());
        break;
    case AppState::Offline:
        m_state->setSyncState(Repository::SyncState::offline());
        break;
    case AppState::Failed:
        m_state->setSyncState(Repository::SyncState::failed(message));
        break;
    }
    Q_EMIT changed();
}

void GalleryAppState::setSyncMessage(const QString &message)
{
    // Editing a copy of the current state changes the message and keeps the status.
    Repository::SyncState state = m_state->syncState();
    state.message = message;
    m_state->setSyncState(state);
    Q_EMIT changed();
}

void GalleryAppState::setLoginError(const QString &error)
{
    m_state->setLoginError(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    Q_EMIT changed();
}

void GalleryAppState::setDemoData(bool demo)
{
    m_demoData = demo;
    // The document is built around the current time, so its dates move with the day. It passes
    // through JSON and the same decoder as a page's own document.
    const QByteArray json = QJsonDocument(devserver::demoDocument(QDateTime::currentDateTime())).toJson();
    const std::optional<LumoraData> document =
        demo ? decodeRecord<LumoraData>(json, DecoderStyle::Plain) : std::nullopt;
    m_state->setData(document.value_or(LumoraData::empty()));
    Q_EMIT changed();
}

void GalleryAppState::setDocument(const QString &json)
{
    m_document = json;
    // Text that does not decode shows an empty document, while the document property still returns
    // the text as given.
    m_state->setData(decodeRecord<LumoraData>(json.toUtf8(), DecoderStyle::Plain).value_or(LumoraData::empty()));
    Q_EMIT changed();
}

void GalleryAppState::setFixedClock(bool fixed)
{
    m_fixedClock = fixed;
    if (fixed)
        m_state->clock().setNow(QDateTime(QDate(2026, 3, 14), QTime(12, 0), DateUtils::deviceTimeZone()));
    Q_EMIT changed();
}

void GalleryAppState::setThemeMode(ThemeMode mode)
{
    m_state->setThemeMode(mode);
    Q_EMIT changed();
}

} // namespace lumora::test
