#include "FaviconDecoding.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace lumora {

namespace {

// Megabytes the decoder may allocate for one icon: room for a 2048-pixel square, far above any real
// site icon, far below a declared giant.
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
    // Read whole, so that the limit weighs the size the file declares; a scaled read would allocate
    // only the tile yet still inflate every row of a declared giant.
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace lumora
