/*
 * Parses the trimmed text strictly as a URL and returns it only with a web scheme and a host.
 */
#include "Services/WebLink.h"

namespace lumora {

std::optional<QUrl> webLink(QStringView text)
{
    const QUrl url(text.trimmed().toString(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme(); // QUrl lower-cases it
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace lumora
