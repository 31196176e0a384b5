/*
 * Holds a tile's picture and paints it. A new picture raises imageChanged, the item answers by
 * scheduling a repaint, and paint reads the picture from the thumbnail again, so the item keeps no
 * copy.
 */
#include "InsuranceMaterialThumb.h"

#include <QPainter>
#include <QPainterPath>

namespace lumora {

void InsuranceMaterialThumb::setImage(const QImage &image)
{
    // Only a change from none to none is silent; setting an equal picture again still signals.
    if (image.isNull() && m_image.isNull())
        return;
    m_image = image;
    Q_EMIT imageChanged();
}

InsuranceMaterialImageItem::InsuranceMaterialImageItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void InsuranceMaterialImageItem::setThumb(InsuranceMaterialThumb *thumb)
{
    if (m_thumb == thumb)
        return;
    // Otherwise the former thumbnail's changes would still repaint this item.
    if (m_thumb)
        disconnect(m_thumb, nullptr, this, nullptr);
    m_thumb = thumb;
    if (thumb)
        connect(thumb, &InsuranceMaterialThumb::imageChanged, this, [this] { update(); });
    Q_EMIT thumbChanged();
    update();
}

void InsuranceMaterialImageItem::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void InsuranceMaterialImageItem::paint(QPainter *painter)
{
    const QImage image = m_thumb ? m_thumb->image() : QImage();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF area(0, 0, width(), height());
    // A 400 × 200 picture in a 100 × 100 area gives scale 0.5, so 200 × 200 of its pixels are
    // shown, starting at x = 100, y = 0.
    const double scale = std::max(area.width() / image.width(), area.height() / image.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    const QRectF source((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    QPainterPath clip;
    clip.addRoundedRect(area, m_radius, m_radius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(area, image, source);
}

} // namespace lumora
