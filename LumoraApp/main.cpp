/*
 * Builds the Lumora application object, reads its launch options, sets up the theme, state and
 * notifications, then loads the QML window. The window gets the application state as an initial
 * property, so the state is built before the engine. The actual start-up work waits for the first
 * drawn frame or a one-second timer, whichever comes first. Exit code 2 means the options were
 * refused, 1 that the interface could not be created.
 */
#include "DesignSystem/Fonts.h"
#include "DesignSystem/SystemAppearance.h"
#include "DesignSystem/Theme.h"
#include "Features/Notifications/DesktopNotificationPresenter.h"
#include "Features/Notifications/LocalNotificationCenter.h"
#include "Features/Notifications/NotificationScheduler.h"
#include "Services/KeychainSecureStore.h"
#include "Shell/LaunchOptions.h"
#include "Shell/Startup.h"
#include "Shell/StartupProbe.h"
#include "State/AppState.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Both names must be set before the first default QSettings(), which derives its storage
    // location from them; the option parsing below already uses one.
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Lumora"));

    QString error;
    const std::optional<lumora::LaunchOptions> options =
        lumora::LaunchOptions::parse(QCoreApplication::arguments(), QSettings(), &error);
    if (!options) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    lumora::installFonts();

    lumora::SystemAppearance appearance;
    lumora::Theme &theme = lumora::Theme::shared();
    theme.setSystemScheme(appearance.scheme());
    QObject::connect(&appearance, &lumora::SystemAppearance::schemeChanged, &theme, &lumora::Theme::setSystemScheme);
    appearance.refresh();

    lumora::KeychainSecureStore secureStore;
    lumora::AppStateStorage storage;
    storage.readSnapshotLater = true;
    lumora::AppState state(options->serverUrl, {}, secureStore, storage);
    lumora::LocalNotificationCenter notifications(std::make_unique<lumora::DesktopNotificationPresenter>());
    lumora::NotificationScheduler &scheduler = lumora::NotificationScheduler::shared();
    scheduler.setCenter(&notifications);

    // Declared after the state, so it is destroyed first and QML objects never outlive the state
    // they were given.
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Queued, because exit() has no effect until the event loop runs; a load that fails at once is
    // caught by the empty root list below.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Lumora/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    lumora::StartupProbe probe([&state] { return state.hasReadSnapshot(); }, [] { QCoreApplication::quit(); });
    if (options->exitAfterFirstFrame || options->exitWhenReady) {
        // frameSwapped may be emitted on the render thread, so the queued connection brings the
        // handler back to the main thread.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&options, &probe] {
                std::puts("first-frame");
                // Output to a pipe is normally buffered, so without the flush a waiting process
                // might not see the line until exit.
                std::fflush(stdout);
                if (options->exitWhenReady)
                    probe.start();
                else
                    QCoreApplication::quit();
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    // The login screen shows first; the snapshot (years of data, perhaps) is read on a worker meanwhile,
    // and then the sign-in is restored. A window that is never drawn still gets there, a moment later.
    bool started = false;
    const auto startOnce = [&state, &scheduler, &started] {
        // exchange() returns the old value: a frame at 200 ms gets false and starts up, then the
        // timer at 1000 ms gets true and returns.
        if (std::exchange(started, true))
            return;
        lumora::startUp(state, scheduler);
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &state, startOnce,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(std::chrono::seconds(1), &state, startOnce);

    return QGuiApplication::exec();
}
