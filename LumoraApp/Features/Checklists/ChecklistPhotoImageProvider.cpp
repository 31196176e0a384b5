#include "ChecklistPhotoImageProvider.h"

#include "ChecklistPhotoCache.h"

#include <QQmlEngine>

namespace lumora {

ChecklistPhotoImageProvider::ChecklistPhotoImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void ChecklistPhotoImageProvider::installOn(QQmlEngine &engine)
{
    if (!engine.imageProvider(providerId))
        engine.addImageProvider(providerId, new ChecklistPhotoImageProvider);
}

QImage ChecklistPhotoImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    // Cached at the size it is shown, so the requested size is not applied again.
    QImage image = ChecklistPhotoCache::shared().find(id).value_or(QImage());
    if (size)
        *size = image.size();
    return image;
}

} // namespace lumora
