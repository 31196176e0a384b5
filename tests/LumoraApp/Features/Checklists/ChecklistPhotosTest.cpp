/*
 * Tests the two directions of the photo conversion and the tile that displays the result.
 * compressedDataURL turns a picture file into an upright, bounded JPEG data URL; imageFromDataURL
 * turns a data URL back into an image no larger than the place it is shown in. Both return nothing
 * for input they cannot or will not decode, including small files that declare huge dimensions.
 * The last test measures the process's peak memory through Linux's /proc, to prove that such a
 * picture is refused before it is inflated.
 */
#include "Features/Checklists/ChecklistPhotos.h"
#include "Features/Checklists/ChecklistPhotoTile.h"

#include "support/PhotoFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::testing;

namespace {

// Checked by decodedJpeg and then cut off by its length, so the rest of the text is pure Base64.
const QString jpegPrefix = u"data:image/jpeg;base64,"_qs;

class ChecklistPhotosTest : public ::testing::Test {
protected:
    // Keeps the given name, extension included, so a test can pair a picture's name with content
    // that does not match it. The file is closed on return.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The JPEG inside a data URL the encoder made, read back whole.
    static QImage decodedJpeg(const QString &dataURL)
    {
        EXPECT_TRUE(dataURL.startsWith(jpegPrefix));
        QImage image;
        // Decoded with Qt directly and not with imageFromDataURL, so a mistake in the reading half
        // cannot hide one in the writing half.
        image.loadFromData(QByteArray::fromBase64(dataURL.mid(jpegPrefix.size()).toLatin1()), "jpeg");
        return image;
    }

    // JPEG is lossy, so each channel may be off by up to 39. That accepts a red of (250, 5, 3) and
    // still separates red from blue, which differ by 255 in two channels.
    static bool nearly(QColor actual, QColor expected)
    {
        return qAbs(actual.red() - expected.red()) < 40 && qAbs(actual.green() - expected.green()) < 40 &&
               qAbs(actual.blue() - expected.blue()) < 40;
    }

    QTemporaryDir m_dir;
};

// A picture of one grey as a small file: however many pixels it declares, it compresses to little.
QByteArray greyPicture(QSize size, const char *format, bool progressive = false)
{
    // One byte per pixel keeps the fixture itself affordable: 8000 × 8000 takes 64 MB here, where
    // a 32-bit format would take 256 MB.
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Has an effect on JPEG; for the PNG cases the flag stays false.
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// Says PNG even when a JPEG is passed in. That is harmless to the tests because the decoder does
// not read the part before the comma.
QString dataURL(const QByteArray &picture)
{
    return u"data:image/png;base64,"_qs + QString::fromLatin1(picture.toBase64());
}

// A line of /proc/self/status in kilobytes: VmRSS now, VmHWM the peak since the last reset.
qint64 statusKilobytes(const QByteArray &name)
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon makes the match exact. For "VmHWM:   52340 kB" the name and colon are cut,
        // trimming leaves "52340 kB", and the part before the space gives 52340. A name that is
        // not found ends in -1.
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

TEST_F(ChecklistPhotosTest, SidewaysPhotoComesOutUprightWithinTheLongestSide)
{
    // Stored 1200 × 900 with "turn a quarter clockwise": the picture is a 900 × 1200 portrait whose
    // stored left half (red) is its top.
    const QString path = writeFile(u"sideways.jpg"_qs, orientedJpeg(halvesImage(QSize(1200, 900)), 6));
    // The upright 900 × 1200 is scaled by 800 / 1200 to 600 × 800. Without the turn the result
    // would be 800 × 600.
    const std::optional<QString> url = CLSupport::compressedDataURL(path, 800, 0.7);
    ASSERT_TRUE(url);
    const QImage image = decodedJpeg(*url);
    EXPECT_EQ(image.size(), QSize(600, 800));
    // The colours meet at y = 400, so both samples lie well away from the seam. A turn in the
    // wrong direction would give the right size but swap red and blue.
    EXPECT_TRUE(nearly(image.pixelColor(300, 100), Qt::red));
    EXPECT_TRUE(nearly(image.pixelColor(300, 700), Qt::blue));
}

TEST_F(ChecklistPhotosTest, SmallPhotoIsNotEnlarged)
{
    const QString path = writeFile(u"small.png"_qs, encoded(halvesImage(QSize(400, 300)), "png"));
    // With the default limits, a picture whose sides already fit keeps its size and is merely
    // re-encoded.
    const std::optional<QString> url = CLSupport::compressedDataURL(path);
    ASSERT_TRUE(url);
    EXPECT_EQ(decodedJpeg(*url).size(), QSize(400, 300));
}

TEST_F(ChecklistPhotosTest, EveryOfferedRasterFormatIsRead)
{
    // GIF is read too, but Qt writes none to make the fixture from.
    for (const char *format : {"jpeg", "png", "webp", "bmp"}) {
        const QString path =
            writeFile(u"photo."_qs + QString::fromLatin1(format), encoded(halvesImage(QSize(64, 48)), format));
        const std::optional<QString> url = CLSupport::compressedDataURL(path);
        ASSERT_TRUE(url) << format;
        EXPECT_EQ(decodedJpeg(*url).size(), QSize(64, 48)) << format;
    }
}

TEST_F(ChecklistPhotosTest, LargePhotoKeepsItsAspectRatio)
{
    const QString path = writeFile(u"large.jpg"_qs, encoded(halvesImage(QSize(4000, 3000)), "jpeg"));
    const std::optional<QString> url = CLSupport::compressedDataURL(path, 800, 0.7);
    ASSERT_TRUE(url);
    // Landscape this time, so the width is the longest side: 4000 and 3000 both shrink to a fifth.
    EXPECT_EQ(decodedJpeg(*url).size(), QSize(800, 600));
}

TEST_F(ChecklistPhotosTest, TransparencyIsLaidOnWhite)
{
    // JPEG has no alpha channel. A transparent pixel is stored as black with alpha 0, so dropping
    // the alpha without painting on white first would make the picture black.
    QImage clear(QSize(40, 40), QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString path = writeFile(u"clear.png"_qs, encoded(clear, "png"));
    const std::optional<QString> url = CLSupport::compressedDataURL(path);
    ASSERT_TRUE(url);
    EXPECT_TRUE(nearly(decodedJpeg(*url).pixelColor(20, 20), Qt::white));
}

TEST_F(ChecklistPhotosTest, NoMetadataOfTheSourceIsWritten)
{
    QImage tagged = halvesImage(QSize(64, 64));
    // Qt writes this text into the PNG, so the source file really carries the metadata that must
    // not be passed on.
    tagged.setText(u"Comment"_qs, u"secret-location"_qs);
    const QString path = writeFile(u"tagged.png"_qs, encoded(tagged, "png"));
    const std::optional<QString> url = CLSupport::compressedDataURL(path);
    ASSERT_TRUE(url);
    // The search runs on the decoded bytes, since the Base64 text would not show the words even if
    // they were there.
    const QByteArray jpeg = QByteArray::fromBase64(url->mid(jpegPrefix.size()).toLatin1());
    EXPECT_FALSE(jpeg.contains("secret-location"));
    EXPECT_FALSE(jpeg.contains("Exif"));
}

TEST_F(ChecklistPhotosTest, FilesThatAreNoUsablePictureGiveNothing)
{
    const QByteArray jpeg = encoded(halvesImage(QSize(200, 200)), "jpeg");
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                           "height='10'/></svg>";
    // HEIC as phones write it: an ISO box header Qt has no reader for.
    const QByteArray heic = QByteArray("\0\0\0\x18"
                                       "ftypheic\0\0\0\0mif1heic",
                                       24) +
                            QByteArray(64, '\0');
    // The HEIC bytes need the explicit length of 24, as the literal contains zero bytes and would
    // otherwise end at the first one; 24 is also the box length 0x18 in its header. The SVG is a
    // complete drawing and the PNG a small file declaring 900 million pixels, so these two are
    // refused by policy and not because they are damaged.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"notes.txt", "just some text, no picture"},
        {"empty.jpg", {}},
        {"truncated.jpg", jpeg.left(40)},
        {"photo.heic", heic},
        {"drawing.svg", svg},
        {"bomb.png", pngDeclaring(30000, 30000)},
    };
    for (const auto &c : cases) {
        const QString path = writeFile(QString::fromLatin1(c.name), c.bytes);
        EXPECT_FALSE(CLSupport::compressedDataURL(path)) << c.name;
    }
    EXPECT_FALSE(CLSupport::compressedDataURL(m_dir.filePath(u"missing.jpg"_qs)));
}

TEST(ChecklistPhotoDataURLTest, DecodesAnyMediaTypeAndBrokenLines)
{
    const QByteArray png = encoded(halvesImage(QSize(60, 40)), "png");
    QString wrapped = QString::fromLatin1(png.toBase64());
    // Works from the end towards the start, so an insertion does not shift the positions still to
    // come. A text of 100 characters gets breaks at 80, 60, 40 and 20, and none at 0.
    for (qsizetype at = wrapped.size() - 20; at > 0; at -= 20)
        wrapped.insert(at, u"\r\n"_qs);
    const QString cases[] = {
        u"data:image/png;base64,"_qs + QString::fromLatin1(png.toBase64()),
        // A PNG under a jpeg type, and a media type without ";base64": the part before the comma is not read.
        u"data:image/jpeg;base64,"_qs + QString::fromLatin1(png.toBase64()),
        u"anything,"_qs + QString::fromLatin1(png.toBase64()),
        u"data:image/png;base64,"_qs + wrapped,
    };
    for (const QString &url : cases) {
        const std::optional<QImage> image = CLSupport::imageFromDataURL(url, QSize(2048, 2048));
        ASSERT_TRUE(image) << url.left(40).toStdString();
        EXPECT_EQ(image->size(), QSize(60, 40));
    }
}

TEST(ChecklistPhotoDataURLTest, ReadsAtTheShownSize)
{
    const QString url =
        u"data:image/jpeg;base64,"_qs + QString::fromLatin1(encoded(halvesImage(QSize(800, 600)), "jpeg").toBase64());
    // From 800 × 600, filling a 68 × 68 box scales the height to 68 and the width to 68 × 800 /
    // 600, cut to 90. Fitting inside scales the width to 68 and the height to 51. The box of 2048
    // leaves the size alone, because nothing is enlarged.
    const struct {
        QSize box;
        Qt::AspectRatioMode mode;
        QSize expected;
    } cases[] = {
        {{68, 68}, Qt::KeepAspectRatioByExpanding, {90, 68}},
        {{68, 68}, Qt::KeepAspectRatio, {68, 51}},
        {{2048, 2048}, Qt::KeepAspectRatio, {800, 600}},
    };
    for (const auto &c : cases) {
        const std::optional<QImage> image = CLSupport::imageFromDataURL(url, c.box, c.mode);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), c.expected);
    }
}

TEST(ChecklistPhotoDataURLTest, UndecodableTextsGiveNothing)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><image "
                           "href='file:///etc/passwd'/></svg>";
    // The third text is a good PNG in Base64 but has no comma, so no payload is found. In the
    // fourth, none of the characters belongs to the Base64 alphabet, which leaves no bytes to
    // decode. The SVG names a local file, and the whole format must give nothing.
    const QString cases[] = {
        u""_qs,
        u"no comma at all"_qs,
        QString::fromLatin1(encoded(halvesImage(QSize(8, 8)), "png").toBase64()),
        u"data:image/jpeg;base64,%%%%"_qs,
        u"data:image/jpeg;base64,bm90IGEgcGljdHVyZQ=="_qs,
        u"data:image/svg+xml;base64,"_qs + QString::fromLatin1(svg.toBase64()),
        u"data:image/png;base64,"_qs + QString::fromLatin1(pngDeclaring(30000, 30000).toBase64()),
    };
    for (const QString &url : cases)
        EXPECT_FALSE(CLSupport::imageFromDataURL(url, QSize(68, 68))) << url.left(40).toStdString();
}

TEST(ChecklistPhotoDataURLTest, GiantsAreRefusedUnlessTheDecoderReadsThemSmall)
{
    // Pixel count alone does not decide. The 16 million pixels of the smaller PNG pass and the 64
    // million of the larger do not, yet a JPEG of 24 million passes because its decoder can scale
    // while reading. The same JPEG in progressive form is refused, since its coefficients for the
    // full size have to be held in memory first.
    const struct {
        const char *name;
        QSize size;
        const char *format;
        bool progressive;
        bool shown;
    } cases[] = {
        {"a PNG is inflated whole before it is scaled", {8000, 8000}, "png", false, false},
        {"a PNG up to the limit of a whole decode", {4000, 4000}, "png", false, true},
        {"a JPEG is decoded at the size shown", {6000, 4000}, "jpeg", false, true},
        {"a progressive JPEG keeps every coefficient", {6000, 4000}, "jpeg", true, false},
    };
    for (const auto &c : cases) {
        const std::optional<QImage> image =
            CLSupport::imageFromDataURL(dataURL(greyPicture(c.size, c.format, c.progressive)), QSize(68, 68));
        EXPECT_EQ(image.has_value(), c.shown) << c.name;
        if (image) {
            // Fitted inside the box, 6000 × 4000 becomes about 68 × 45 and the square PNG 68 × 68.
            EXPECT_LE(image->width(), 68) << c.name;
        }
    }
}

TEST(ChecklistPhotoTileTest, FourTilesOfAHugePngShowThePlaceholderWithoutInflatingIt)
{
    // Built before the peak is reset, because drawing and compressing the fixture takes far more
    // memory than the tiles may use.
    const QString url = dataURL(greyPicture(QSize(8000, 8000), "png"));
    // Keeps the text itself out of the measurement: the tiles' share of it is small beside the 100
    // MB allowed below.
    ASSERT_LT(url.size(), 200 * 1024);
    // The peak from here on: writing 5 to clear_refs sets it back to what is resident now.
    QFile clear(u"/proc/self/clear_refs"_qs);
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly));
    clear.write("5");
    clear.close();
    // Read after the reset, so it is the level from which the new peak is counted.
    const qint64 before = statusKilobytes("VmRSS");
    std::vector<std::unique_ptr<ChecklistPhotoTile>> tiles;
    // Each tile has its own entry id, so the four stand for four rows. No QML engine creates them,
    // so componentComplete has to be called by hand, and it comes last, when the id, size and
    // photo are set.
    for (int i = 0; i < 4; ++i) {
        tiles.push_back(std::make_unique<ChecklistPhotoTile>());
        tiles.back()->setEntryId(9000 + i);
        tiles.back()->setPixelSize(68);
        tiles.back()->setPhoto(url);
        tiles.back()->componentComplete();
    }
    // Accepts either outcome, so a tile that did decode the picture ends the wait at once and
    // fails the checks below instead of running into the timeout.
    const auto settled = [&] {
        return std::all_of(tiles.cbegin(), tiles.cend(),
                           [](const auto &tile) { return tile->failed() || !tile->source().isEmpty(); });
    };
    ASSERT_TRUE(QTest::qWaitFor(settled, 60000));
    // A single decode of this picture would need a quarter of a gigabyte.
    EXPECT_LT(statusKilobytes("VmHWM") - before, 100 * 1024);
    for (const auto &tile : tiles) {
        EXPECT_TRUE(tile->failed());
        EXPECT_TRUE(tile->source().isEmpty());
    }
    // Lets the decodes finish before the test ends, so that none is still counted when another
    // test starts.
    EXPECT_TRUE(QTest::qWaitFor([] { return ChecklistPhotoTile::decodesRunning() == 0; }, 20000));
}

} // namespace
