#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace lumora {

// Icons come from any site through the server, so their bytes are decoded with limits: answers over
// maxFaviconBytes are not decoded, the decoder may allocate no more than its explicit limit (a tiny file
// declaring 20000 × 20000 pixels is refused), and the image is scaled down to the tile's pixels, at most
// maxFaviconPixels a side. Meant for a worker thread; nothing when the bytes are no image or too big.
inline constexpr qsizetype maxFaviconBytes = 1024 * 1024;
inline constexpr int maxFaviconPixels = 96;

std::optional<QImage> decodeFavicon(const QByteArray &bytes, int pixelSize);

} // namespace lumora
