/*
 * Builds the launch options from the command line and the stored settings. The server address is
 * taken from the option, else from the settings, else from the default in LaunchOptions, and
 * whichever wins must pass the same check. A bad command line or address yields no options and
 * fills `error`, which must not be null.
 */
#include "Shell/LaunchOptions.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QUrl>

namespace lumora {

namespace {

bool isServerAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const QStringList &arguments, const QSettings &settings,
                                                  QString *error)
{
    QCommandLineParser parser;
    const QCommandLineOption serverOption(u"server-url"_qs, u"The server's base address (http or https)."_qs,
                                          u"URL"_qs);
    const QCommandLineOption firstFrameOption(u"exit-after-first-frame"_qs,
                                              u"Quit once the first frame is drawn (for measurements)."_qs);
    const QCommandLineOption readyOption(
        u"exit-when-ready"_qs, u"Quit once the snapshot is in, telling the longest stall since the first frame."_qs);
    parser.addOptions({serverOption, firstFrameOption, readyOption});
    // Unlike process(), parse() returns false instead of ending the program. It skips the first
    // argument as the program's name.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }

    LaunchOptions options;
    options.exitAfterFirstFrame = parser.isSet(firstFrameOption);
    options.exitWhenReady = parser.isSet(readyOption);
    // An option given with an empty value still counts as set, so it fails the check below and
    // does not fall back to the settings.
    if (parser.isSet(serverOption)) {
        options.serverUrl = parser.value(serverOption);
    } else {
        const QVariant stored = settings.value(serverUrlKey());
        // A missing, empty or non-string setting leaves the default address in place.
        if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
            options.serverUrl = stored.toString();
    }
    if (!isServerAddress(options.serverUrl)) {
        *error = u"不是可用的服务器地址（需要 http 或 https）："_qs + options.serverUrl;
        return std::nullopt;
    }
    return options;
}

} // namespace lumora
