#pragma once

#include "Services/InMemorySecureStore.h"
#include "State/AppState.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora::test {

// The app's state as a gallery page wants to show it: signed in or not, a sync state, a login error,
// the stand-in server's demo document. It talks to no server: its address answers nothing, and
// nothing on a gallery page asks it to.
class GalleryAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY changed)
    Q_PROPERTY(lumora::AppState::SyncStatus syncStatus READ syncStatus WRITE setSyncStatus NOTIFY changed)
    Q_PROPERTY(QString syncMessage READ syncMessage WRITE setSyncMessage NOTIFY changed)
    Q_PROPERTY(QString loginError READ loginError WRITE setLoginError NOTIFY changed)
    Q_PROPERTY(bool demoData READ demoData WRITE setDemoData NOTIFY changed)
    // A document of the page's own, as JSON text, in place of the demo data.
    Q_PROPERTY(QString document READ document WRITE setDocument NOTIFY changed)
    // The state's clock stands at noon on 14 March 2026 on the device's clock, as GalleryTaskRows' rows
    // do, so that dates in the document read the same every day.
    Q_PROPERTY(bool fixedClock READ fixedClock WRITE setFixedClock NOTIFY changed)
    Q_PROPERTY(lumora::ThemeModes::ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)

public:
    explicit GalleryAppState(QObject *parent = nullptr);
    ~GalleryAppState() override;

    AppState *appState() const { return m_state.get(); }
    bool signedIn() const { return m_state->isAuthenticated(); }
    void setSignedIn(bool signedIn);
    AppState::SyncStatus syncStatus() const { return m_state->syncStatus(); }
    void setSyncStatus(AppState::SyncStatus status);
    QString syncMessage() const { return m_state->syncMessage(); }
    void setSyncMessage(const QString &message);
    QString loginError() const { return m_state->loginErrorText(); }
    void setLoginError(const QString &error);
    bool demoData() const { return m_demoData; }
    void setDemoData(bool demo);
    QString document() const { return m_document; }
    void setDocument(const QString &json);
    bool fixedClock() const { return m_fixedClock; }
    void setFixedClock(bool fixed);
    ThemeMode themeMode() const { return m_state->themeMode(); }
    void setThemeMode(ThemeMode mode);

Q_SIGNALS:
    void changed();

private:
    QTemporaryDir m_folder;
    InMemorySecureStore m_secureStore;
    std::unique_ptr<AppState> m_state;
    bool m_demoData = false;
    QString m_document;
    bool m_fixedClock = false;
};

} // namespace lumora::test
