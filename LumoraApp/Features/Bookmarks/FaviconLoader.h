#pragma once

#include "State/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Fetches site icons through the server (the password headers ride along, so QML's Image cannot fetch
// them itself), decodes them on a worker and stores them in FaviconCache. Tiles that miss the same
// address while its request runs share that one request. A screen owns one; its tiles ask it.
class FaviconLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens own their loaders")

public:
    explicit FaviconLoader(QObject *parent = nullptr);

    void setAppState(AppState *state) { m_state = state; }

    // Starts a request for the address unless one runs already; finished() tells how it ended. Not for
    // the empty address or one that is cached.
    void request(const QString &url, int pixelSize);
    bool isRequesting(const QString &url) const { return m_running.contains(url); }
    // How many icon requests are under way in the process, of every loader, gone ones included: a
    // request outlives its loader, never the client that sends it.
    static int fetchesRunning();

Q_SIGNALS:
    // The icon is in the cache (ok) or could not be had.
    void finished(const QString &url, bool ok);

private:
    static QCoro::Task<> fetch(QPointer<FaviconLoader> self, QPointer<AppState> state, QString url, int pixelSize);

    QPointer<AppState> m_state;
    QSet<QString> m_running;
};

} // namespace lumora
