#include "DesignSystem/Fonts.h"
#include "DesignSystem/SystemAppearance.h"
#include "DesignSystem/Theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Lumora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Lumora"));
    lumora::installFonts();

    lumora::SystemAppearance appearance;
    lumora::Theme &theme = lumora::Theme::shared();
    theme.setSystemScheme(appearance.scheme());
    QObject::connect(&appearance, &lumora::SystemAppearance::schemeChanged, &theme, &lumora::Theme::setSystemScheme);
    appearance.refresh();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Lumora/Main.qml")));
    return QGuiApplication::exec();
}
