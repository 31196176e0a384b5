#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <optional>

namespace lumora {
namespace CLSupport {

// Pictures come from the user's files and from the server's records, so both ways decode with limits,
// weighed on the size the file declares before any of it is decoded (a small file can declare a giant):
// - a picture of more than photoPixelLimit pixels is refused, above the largest phone cameras';
// - a JPEG is read at the size wanted (its decoder skips detail it need not inflate); a picture the
//   decoder must inflate whole first (PNG, GIF, WebP, BMP, a progressive JPEG, whose scans need the
//   whole picture's coefficients) is refused above wholeDecodePixelLimit pixels;
// - the decoder may allocate no more than photoAllocationLimitMegabytes;
// - only raster formats are read (a vector payload could name other files).
// Both are meant for photoDecoders(), never for the main thread.
inline constexpr qint64 photoPixelLimit = 256LL * 1024 * 1024;
inline constexpr qint64 wholeDecodePixelLimit = 16LL * 1000 * 1000;
inline constexpr int photoAllocationLimitMegabytes = 256;

// The workers that decode photos: at most two at once, so tiles shown together cannot inflate many
// large pictures side by side.
QThreadPool &photoDecoders();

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
