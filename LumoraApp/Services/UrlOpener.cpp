/*
 * Passes the address to QDesktopServices without reporting back whether it opened.
 */
#include "Services/UrlOpener.h"

#include <QDesktopServices>

namespace lumora {

void DesktopUrlOpener::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

} // namespace lumora
