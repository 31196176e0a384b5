#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace lumora {
namespace CLSupport {

// Pictures come from the user's files and from the server's records, so both ways decode with limits:
// the decoder may allocate no more than photoAllocationLimitMegabytes (a small file declaring 30000 ×
// 30000 pixels is refused, not inflated), pictures are read at the size wanted, never the full one, and
// only raster formats are read (a vector payload could name other files). Both are meant for a worker.
inline constexpr int photoAllocationLimitMegabytes = 256;

// The picture in the file as the JPEG data URL an entry stores: orientation applied, the longer side at
// most maxPixel (never enlarged), transparency laid on white, no metadata of the source, prefixed
// "data:image/jpeg;base64,". Nothing when the file cannot be read or is no picture.
std::optional<QString> compressedDataURL(const QString &filePath, int maxPixel = 800, double quality = 0.7);

// The picture in a data URL: the Base64 after the first "," (any media type before it; characters
// outside the alphabet are skipped), read so that it fits within `box` or, with
// Qt::KeepAspectRatioByExpanding, covers it (never enlarged). Nothing without a comma, for bytes that are
// no raster picture, or for a picture the decoder refuses.
std::optional<QImage> imageFromDataURL(const QString &dataURL, QSize box,
                                       Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

} // namespace CLSupport
} // namespace lumora
