#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

namespace lumora::testing {

// A picture whose left half is red and right half blue, so that a test can tell which way it stands.
inline QImage halvesImage(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A JPEG of `stored` pixels with an EXIF block whose orientation flag says how to turn it upright (6:
// turn a quarter clockwise, as phones store portraits taken sideways).
inline QByteArray orientedJpeg(const QImage &stored, quint16 orientation)
{
    const QByteArray jpeg = encoded(stored, "jpeg");
    // Big-endian TIFF header, one IFD with the one orientation entry, no next IFD.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    auto put16 = [&tiff](quint16 v) { tiff.append(char(v >> 8)).append(char(v & 0xff)); };
    auto put32 = [&](quint32 v) { put16(quint16(v >> 16)), put16(quint16(v & 0xffff)); };
    put16(1);
    put16(0x0112), put16(3), put32(1), put16(orientation), put16(0);
    put32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline quint32 crc32(const char *data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that declares width × height pixels but holds almost nothing, as a decompression bomb does: its
// header says so, its data is of 8 × 8 pixels.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encoded(QImage(QSize(8, 8), QImage::Format_RGB32), "png");
    // The IHDR chunk's data starts at byte 16: width, then height, big-endian; its CRC follows at 29.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32(png.constData() + 12, 17), png.data() + 29);
    return png;
}

} // namespace lumora::testing
