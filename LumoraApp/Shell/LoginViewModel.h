#pragma once

#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The login screen's rules: when the button may be pressed, its title, and one sign-in at a time. The
// error line and the switch to the main screen follow from what AppState publishes.
class LoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY busyChanged)

public:
    using QObject::QObject;

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QString password() const { return m_password; }
    // Taken as typed: blanks are characters like any other.
    void setPassword(const QString &password);
    bool busy() const { return m_busy; }
    bool canSubmit() const { return !m_busy && !m_password.isEmpty(); }
    QString buttonTitle() const { return m_busy ? u"登录中…"_qs : u"登录"_qs; }

    // Starts a sign-in with the typed password, unless one runs or nothing is typed.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void appStateChanged();
    void passwordChanged();
    void busyChanged();
    void canSubmitChanged();

private:
    QCoro::Task<> signIn(QString password);
    void setBusy(bool busy);

    QPointer<AppState> m_appState;
    QString m_password;
    bool m_busy = false;
};

} // namespace lumora
