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

// Whether the device holds a JPEG whose frame is progressive (SOF2, SOF6, SOF10, SOF14): its decoder
// keeps every coefficient of the picture, whatever size it is read at. Walks the segments before the
// frame header and leaves the device at its start, where a reader begins.
bool isProgressiveJpeg(QIODevice &device)
{
    const auto byte = [](const char *bytes, int i) { return quint8(bytes[i]); };
    bool progressive = false;
    char head[4];
    if (device.seek(0) && device.read(head, 2) == 2 && byte(head, 0) == 0xFF && byte(head, 1) == 0xD8) {
        qint64 at = 2;
        while (device.seek(at) && device.read(head, 4) == 4 && byte(head, 0) == 0xFF) {
            const quint8 marker = byte(head, 1);
            if (marker == 0xFF) { // a fill byte
                ++at;
                continue;
            }
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                progressive = (marker & 0x03) == 0x02;
                break;
            }
            if (marker == 0xDA) // scan data before any frame: no JPEG to speak of
                break;
            at += 2 + (byte(head, 2) << 8 | byte(head, 3));
        }
    }
    device.seek(0);
    return progressive;
}

bool exceedsLimits(QSize size, bool inflatedWhole)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels > photoPixelLimit || (inflatedWhole && pixels > wholeDecodePixelLimit);
}

// Reads the picture no larger than `box` asks (fit or cover), upright. Nothing for a refused format,
// unknown size or failed decode.
std::optional<QImage> readBounded(QImageReader &reader, QSize box, Qt::AspectRatioMode mode)
{
    const bool progressive = reader.device() && isProgressiveJpeg(*reader.device());
    reader.setAllocationLimit(photoAllocationLimitMegabytes);
    reader.setAutoTransform(true);
    if (!isRasterFormat(reader.format()))
        return std::nullopt;
    const QSize upright = uprightSize(reader);
    // Only a JPEG's decoder reads at a smaller scale; the others inflate the picture and scale it after.
    const bool inflatedWhole = reader.format() != "jpeg" || progressive;
    if (upright.isEmpty() || box.isEmpty() || exceedsLimits(upright, inflatedWhole))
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

QThreadPool &photoDecoders()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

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
