#include "FaviconDecoding.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace lumora {

namespace {

// Megabytes the decoder may allocate for one icon: far above what a 96-pixel tile needs of a sane icon,
// far below a declared giant.
constexpr int allocationLimitMegabytes = 16;

} // namespace

std::optional<QImage> decodeFavicon(const QByteArray &bytes, int pixelSize)
{
    if (bytes.isEmpty() || bytes.size() > maxFaviconBytes)
        return std::nullopt;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    const int side = std::clamp(pixelSize, 1, maxFaviconPixels);
    const QSize declared = reader.size();
    if (declared.isValid() && (declared.width() > side || declared.height() > side))
        reader.setScaledSize(declared.scaled(side, side, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace lumora
