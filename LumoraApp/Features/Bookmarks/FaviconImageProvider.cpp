#include "FaviconImageProvider.h"

#include "FaviconCache.h"

#include <QQmlEngine>

namespace lumora {

namespace {

constexpr auto idEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

FaviconImageProvider::FaviconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

// Base64 keeps every address one opaque path segment: the pixmap layer decodes some percent escapes of
// a source, and two addresses must never meet under one id.
QString FaviconImageProvider::sourceFor(const QString &url)
{
    return u"image://" + providerId + u'/' + QString::fromLatin1(url.toUtf8().toBase64(idEncoding));
}

void FaviconImageProvider::installOn(QQmlEngine &engine)
{
    if (!engine.imageProvider(providerId))
        engine.addImageProvider(providerId, new FaviconImageProvider);
}

QImage FaviconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString url = QString::fromUtf8(QByteArray::fromBase64(id.toLatin1(), idEncoding));
    QImage image = FaviconCache::shared().find(url).value_or(QImage());
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace lumora
