#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace lumora {

// What the app is started with. The server is the --server-url option, else "server_url" in the
// settings file, else the local stand-in server's address.
struct LaunchOptions {
    static QString defaultServerUrl() { return QStringLiteral("http://127.0.0.1:8765"); }
    static QString serverUrlKey() { return QStringLiteral("server_url"); }

    QString serverUrl = defaultServerUrl();
    // For start-up measurements: quit once the first frame is on screen, or once the offline snapshot
    // is in (StartupProbe).
    bool exitAfterFirstFrame = false;
    bool exitWhenReady = false;

    // Absent, with *error set, for an option that cannot be used (an address that is not http or
    // https with a host, an unknown option).
    static std::optional<LaunchOptions> parse(const QStringList &arguments, const QSettings &settings, QString *error);
};

} // namespace lumora
