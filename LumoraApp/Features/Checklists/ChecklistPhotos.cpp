#include "ChecklistPhotos.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace lumora {
namespace CLSupport {

namespace {

// The formats a stored or picked photo may be in; anything else (SVG, PDF, formats that can refer to
// other files) counts as no picture.
bool isRasterFormat(const QByteArray &format)
{
    static const QSet<QByteArray> formats{"jpeg", "jpg", "png", "gif", "webp", "bmp"};
    return formats.contains(format.toLower());
}

// The reader's own size after its orientation is applied: an image stored sideways swaps its sides.
QSize uprightSize(const QImageReader &reader)
{
    const QSize stored = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// A scaled read allocates only the scaled picture, yet still inflates every row the file declares, so the
// limit weighs the declared size: a giant is refused before any of it is decoded.
bool exceedsLimit(QSize size)
{
    constexpr qint64 bytesPerPixel = 4;
    return qint64(size.width()) * size.height() * bytesPerPixel > qint64(photoAllocationLimitMegabytes) * 1024 * 1024;
}

// Reads the picture no larger than `box` asks (fit or cover), upright. Nothing for a refused format,
// unknown size or failed decode.
std::optional<QImage> readBounded(QImageReader &reader, QSize box, Qt::AspectRatioMode mode)
{
    reader.setAllocationLimit(photoAllocationLimitMegabytes);
    reader.setAutoTransform(true);
    if (!isRasterFormat(reader.format()))
        return std::nullopt;
    const QSize upright = uprightSize(reader);
    if (upright.isEmpty() || box.isEmpty() || exceedsLimit(upright))
        return std::nullopt;
    QSize wanted = upright.scaled(box, mode);
    if (wanted.width() > upright.width() || wanted.height() > upright.height())
        wanted = upright;
    wanted = wanted.expandedTo(QSize(1, 1));
    // The scaled size is of the picture as stored, before the reader turns it upright.
    const bool turned = upright != reader.size();
    if (wanted != upright)
        reader.setScaledSize(turned ? wanted.transposed() : wanted);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

std::optional<QString> compressedDataURL(const QString &filePath, int maxPixel, double quality)
{
    QFile file(filePath);
    if (maxPixel < 1 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&file);
    const std::optional<QImage> picture = readBounded(reader, QSize(maxPixel, maxPixel), Qt::KeepAspectRatio);
    if (!picture)
        return std::nullopt;
    // A fresh image, so nothing of the source (text chunks, EXIF) reaches the writer; transparent parts
    // become white rather than the black a JPEG would make of them.
    QImage flat(picture->size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, *picture);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(qRound(quality * 100), 0, 100));
    if (!writer.write(flat))
        return std::nullopt;
    return u"data:image/jpeg;base64,"_qs + QString::fromLatin1(jpeg.toBase64());
}

std::optional<QImage> imageFromDataURL(const QString &dataURL, QSize box, Qt::AspectRatioMode mode)
{
    const qsizetype comma = dataURL.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QStringView(dataURL).mid(comma + 1).toLatin1(), QByteArray::IgnoreBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    QByteArray bytes = decoded.decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readBounded(reader, box, mode);
}

} // namespace CLSupport
} // namespace lumora
