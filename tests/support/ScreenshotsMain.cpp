#include "DesignSystem/Fonts.h"
#include "support/Gallery.h"
#include "support/HeadlessGui.h"
#include "support/QmlWarningCollector.h"
#include "support/ScreenHarness.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>

// Saves a PNG of every gallery page in every theme mode, "system" once under a light and once under a
// dark system appearance, at phone size and in a 1280×800 window: OUTDIR/<page>-<mode>.png for the
// phone, OUTDIR/<page>-<mode>-wide.png for the wide window, the page's folders joined by "-" and the
// dark system appearance named "system-dark". Pages of whole screens fill the window; pages of
// components are as tall as they are. A second argument keeps only the pages whose name contains it.
// Exits non-zero when a page does not load or QML printed a warning.
namespace {

struct Look {
    lumora::ThemeMode mode;
    lumora::ColorScheme systemScheme;
    QString name;
};

struct WindowSize {
    QSize size;
    QString suffix;
};

QList<Look> looks()
{
    QList<Look> list;
    for (const lumora::ThemeMode mode : lumora::allThemeModes())
        list.append({mode, lumora::ColorScheme::Light, lumora::themeModeRawValue(mode)});
    list.append({lumora::ThemeMode::System, lumora::ColorScheme::Dark, u"system-dark"_qs});
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    lumora::test::prepareHeadlessGui();
    QGuiApplication app(argc, argv);
    lumora::installFonts();

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots");
    const QString pageFilter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTextStream err(stderr);
    if (!QDir().mkpath(outDir)) {
        err << "cannot create " << outDir << Qt::endl;
        return 1;
    }

    int failures = 0;
    int saved = 0;
    lumora::test::QmlWarningCollector warnings;
    const QList<WindowSize> sizes{{{390, 844}, QString()}, {{1280, 800}, u"-wide"_qs}};
    for (const lumora::test::GalleryPage &page : lumora::test::galleryPages()) {
        if (!page.name.contains(pageFilter))
            continue;
        const bool wholeScreen = page.name.startsWith(u"Screens/"_qs);
        for (const WindowSize &size : sizes) {
            for (const Look &look : looks()) {
                lumora::test::ScreenHarness screen(size.size);
                screen.setTheme(look.mode, look.systemScheme);
                if (!screen.load(page.url)) {
                    err << page.name << ": " << screen.errors().join(u'\n') << Qt::endl;
                    ++failures;
                    continue;
                }
                if (!wholeScreen)
                    screen.fitWindowToContent();
                QString fileName = page.name + u'-' + look.name + size.suffix + u".png"_qs;
                fileName.replace(u'/', u'-');
                if (!screen.grab().save(QDir(outDir).filePath(fileName))) {
                    err << "cannot write " << fileName << Qt::endl;
                    ++failures;
                    continue;
                }
                ++saved;
            }
        }
    }
    for (const QString &warning : warnings.messages())
        err << "warning: " << warning << Qt::endl;
    QTextStream(stdout) << saved << " screenshots in " << QDir(outDir).absolutePath() << Qt::endl;
    return failures == 0 && warnings.messages().isEmpty() ? 0 : 1;
}
