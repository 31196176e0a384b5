/*
 * Holds the login form's password and busy flag and hands a submitted password to
 * AppState::login(), staying busy until that coroutine ends.
 */
#include "Shell/LoginViewModel.h"

namespace lumora {

void LoginViewModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    m_appState = state;
    Q_EMIT appStateChanged();
}

void LoginViewModel::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    // canSubmit() is derived from the password and the busy flag, so it is compared before and
    // after: typing on from "a" to "ab" signals passwordChanged alone.
    const bool could = canSubmit();
    m_password = password;
    Q_EMIT passwordChanged();
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

void LoginViewModel::submit()
{
    if (m_busy || m_password.isEmpty() || !m_appState)
        return;
    setBusy(true);
    signIn(m_password);
}

QCoro::Task<> LoginViewModel::signIn(QString password)
{
    // The screen goes away as soon as the sign-in succeeds, while the sign-in itself goes on.
    const QPointer<LoginViewModel> self(this);
    const QPointer<AppState> state = m_appState;
    // The result is dropped, since a failure reaches the screen through AppState's loginError.
    co_await state->login(std::move(password));
    if (self)
        setBusy(false);
}

void LoginViewModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    const bool could = canSubmit();
    m_busy = busy;
    Q_EMIT busyChanged();
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

} // namespace lumora
