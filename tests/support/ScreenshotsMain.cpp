#include "DesignSystem/Fonts.h"
#include "support/Gallery.h"
#include "support/HeadlessGui.h"
#include "support/QmlWarningCollector.h"
#include "support/ScreenHarness.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>

// Saves a PNG of every gallery page in every theme mode ("system" under a light system appearance)
// as OUTDIR/<page>-<mode>.png, the page's folders joined by "-". Exits non-zero when a page does not
// load or QML printed a warning.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    lumora::test::prepareHeadlessGui();
    QGuiApplication app(argc, argv);
    lumora::installFonts();

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots");
    QTextStream err(stderr);
    if (!QDir().mkpath(outDir)) {
        err << "cannot create " << outDir << Qt::endl;
        return 1;
    }

    int failures = 0;
    int saved = 0;
    lumora::test::QmlWarningCollector warnings;
    for (const lumora::test::GalleryPage &page : lumora::test::galleryPages()) {
        for (const lumora::ThemeMode mode : lumora::allThemeModes()) {
            lumora::test::ScreenHarness screen;
            screen.setTheme(mode);
            if (!screen.load(page.url)) {
                err << page.name << ": " << screen.errors().join(u'\n') << Qt::endl;
                ++failures;
                continue;
            }
            screen.fitWindowToContent();
            QString fileName = page.name + u'-' + lumora::themeModeRawValue(mode) + u".png"_qs;
            fileName.replace(u'/', u'-');
            if (!screen.grab().save(QDir(outDir).filePath(fileName))) {
                err << "cannot write " << fileName << Qt::endl;
                ++failures;
                continue;
            }
            ++saved;
        }
    }
    for (const QString &warning : warnings.messages())
        err << "warning: " << warning << Qt::endl;
    QTextStream(stdout) << saved << " screenshots in " << QDir(outDir).absolutePath() << Qt::endl;
    return failures == 0 && warnings.messages().isEmpty() ? 0 : 1;
}
