/*
 * Runs favicon tiles against the fixture's server and checks what they show, what ends up in the
 * shared cache and how many requests were sent. A tile asks the loader for its address, and a
 * decoded answer reaches both the tile's source and FaviconCache::shared(). Nothing here empties
 * that cache between tests, so each test that counts fetches or expects a miss uses addresses of
 * its own. Failures and delays are queued on the server before the request they are meant for,
 * then the event loop runs until the tile has a source or has failed.
 */
#include "BookmarksTestSupport.h"
#include "Features/Bookmarks/FaviconCache.h"
#include "Features/Bookmarks/FaviconDecoding.h"
#include "Features/Bookmarks/FaviconLoader.h"
#include "Features/Bookmarks/FaviconTile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

const QString faviconPath = u"/api/bookmarks/favicon"_qs;

// A PNG of a few bytes whose header declares `width` × `height` pixels.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // Bitwise CRC-32 as PNG uses it. The subtraction turns the low bit into a mask of all ones or
    // all zeros, so the polynomial is applied only when the bit shifted out is set.
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // The length counts the data alone, while the checksum covers type and data together. Both are
    // big-endian, and a mismatch would make a reader reject the chunk before the declared size
    // matters.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) -> QByteArray {
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data.size()), out.data());
        QByteArray crc(4, '\0');
        qToBigEndian(crc32(type + data), crc.data());
        return out + type + data + crc; // as QByteArray: a builder would outlive its parts
    };
    // Width and height fill bytes 0 to 7. The last three bytes stay zero, which selects the
    // standard compression and filter methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;                                                    // bit depth
    header[9] = 6;                                                    // RGBA
    // qCompress puts a four-byte length before the zlib stream, and PNG data must not contain it.
    // The 64 bytes inside are far fewer than a large header promises: 20000 × 20000 pixels at four
    // bytes each would need 1.6 billion.
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4); // a zlib stream
    return QByteArray(QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
                      chunk("IEND", {}));
}

// A real, fully decodable PNG, in contrast to pngDeclaring. The fill matters because a new QImage
// holds uninitialised pixels.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

class Favicons : public ::testing::Test {
protected:
    // The loader is declared after the fixture, so it is destroyed first and the state it was
    // given is still alive at that point.
    Favicons() { loader.setAppState(&fixture.state()); }

    // A tile as QML would make it, for the address.
    std::unique_ptr<FaviconTile> tile(const QString &url)
    {
        // Follows the order of the QML engine: properties are set between classBegin and
        // componentComplete, so the tile has both loader and address once it is complete.
        auto made = std::make_unique<FaviconTile>();
        made->classBegin();
        made->setLoader(&loader);
        made->setUrl(url);
        made->componentComplete();
        return made;
    }

    qsizetype fetchesOf(const QString &url) const
    {
        // Each comparison adds 0 or 1. It is exact, so addresses that differ only in case are
        // counted apart.
        qsizetype count = 0;
        for (const devserver::RecordedRequest &request : fixture.requestsTo("GET", faviconPath))
            count += request.queryValue(u"url"_qs) == url;
        return count;
    }

    BookmarksTestApp fixture;
    FaviconLoader loader;
};

struct RefusedAnswer {
    const char *name;
    int status;
    QByteArray body;
};

class RefusedFavicons : public Favicons, public ::testing::WithParamInterface<RefusedAnswer> {};

TEST_P(RefusedFavicons, EndFailedAndUncached)
{
    // The case name makes the address unique, which keeps one case's cached icon from answering
    // the next case.
    const QString url = u"https://refused.example/"_qs + QString::fromUtf8(GetParam().name);
    // Only one request is refused, so the second tile below reaches the server's normal answer.
    fixture.app.server.failNext(1, GetParam().status, GetParam().body, faviconPath);
    const std::unique_ptr<FaviconTile> shown = tile(url);
    EXPECT_EQ(shown->placeholderSymbol(), u"photo.on.rectangle");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->failed(); }));
    EXPECT_EQ(shown->placeholderSymbol(), u"globe");
    EXPECT_EQ(shown->source(), QString());
    EXPECT_EQ(FaviconCache::shared().find(url), std::nullopt);

    // Not cached, so the next tile asks again, and gets the server's own icon.
    const std::unique_ptr<FaviconTile> again = tile(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again->source().isEmpty(); }));
    EXPECT_EQ(fetchesOf(url), 2);
}

// Three ways to be refused: an error status, a success status whose body is no image, and a
// well-formed PNG header that declares too many pixels.
INSTANTIATE_TEST_SUITE_P(Table, RefusedFavicons,
                         ::testing::Values(RefusedAnswer{"ServerError", 500, R"({"error":"抓取失败"})"},
                                           RefusedAnswer{"HtmlBody", 200, "<html><body>not found</body></html>"},
                                           RefusedAnswer{"GiantDeclaredPng", 200, pngDeclaring(20000, 20000)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Favicons, ADecodedIconIsCachedUnderTheExactAddressAndSharedByLaterTiles)
{
    const QString url = u"https://Cached.example/A"_qs;
    const std::unique_ptr<FaviconTile> first = tile(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->source().isEmpty(); }));
    ASSERT_TRUE(FaviconCache::shared().find(url));
    EXPECT_EQ(FaviconCache::shared().find(u"https://cached.example/a"_qs), std::nullopt);
    EXPECT_EQ(FaviconCache::shared().find(url + u' '), std::nullopt);

    const std::unique_ptr<FaviconTile> second = tile(url);
    EXPECT_EQ(second->source(), first->source()); // at once, from the cache
    // Gives a stray request time to reach the server, since a count taken at once could miss it.
    QTest::qWait(50);
    EXPECT_EQ(fetchesOf(url), 1);

    // Another case is another address, fetched and cached on its own.
    const std::unique_ptr<FaviconTile> lower = tile(u"https://cached.example/a"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lower->source().isEmpty(); }));
    EXPECT_NE(lower->source(), first->source());
    EXPECT_EQ(fetchesOf(u"https://cached.example/a"_qs), 1);
}

TEST_F(Favicons, TilesMissingTheSameAddressAtOnceShareOneRequest)
{
    const QString url = u"https://shared.example/"_qs;
    // Holding back the answer keeps the first request open while the second tile asks for the same
    // address.
    fixture.app.server.delayNext(1, 300, faviconPath);
    const std::unique_ptr<FaviconTile> first = tile(url);
    const std::unique_ptr<FaviconTile> second = tile(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->source().isEmpty() && !second->source().isEmpty(); }));
    EXPECT_EQ(fetchesOf(url), 1);
}

TEST_F(Favicons, TheEmptyAddressFailsAtOnceAndSendsNothing)
{
    const std::unique_ptr<FaviconTile> shown = tile(QString());
    // Checked before the event loop runs, so the failure has to be set while the tile is being
    // made.
    EXPECT_TRUE(shown->failed());
    QTest::qWait(50);
    EXPECT_TRUE(fixture.requestsTo("GET", faviconPath).isEmpty());
}

TEST_F(Favicons, AnIconOnceShownStaysWhenTheNextAddressFails)
{
    const std::unique_ptr<FaviconTile> shown = tile(u"https://stays.example/"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->source().isEmpty(); }));
    const QString source = shown->source();
    // The old source and the failed state hold together: failed() speaks of the latest address,
    // source() of the last icon that arrived.
    fixture.app.server.failNext(1, 500, "{}", faviconPath);
    shown->setUrl(u"https://stays.example/other"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->failed(); }));
    EXPECT_EQ(shown->source(), source);
}

TEST(FaviconDecoding, DecodesAtTheTilesSizeAndRefusesOversizedAnswers)
{
    // The limit applies to the longer side and keeps the proportions: 256 × 128 at 60 gives 60 ×
    // 30. A request for 400 is cut to maxFaviconPixels, and a 16-pixel icon is not enlarged to 30.
    const std::optional<QImage> scaled = decodeFavicon(pngOf({256, 128}), 60);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), QSize(60, 30));
    const std::optional<QImage> capped = decodeFavicon(pngOf({512, 512}), 400);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->size(), QSize(maxFaviconPixels, maxFaviconPixels));
    EXPECT_EQ(decodeFavicon(pngOf({16, 16}), 30)->size(), QSize(16, 16));

    QByteArray padded = pngOf({16, 16});
    // Pads the file to exactly maxFaviconBytes + 1. The zeros follow a complete image, so the size
    // of the answer is what gets it refused.
    padded.append(QByteArray(maxFaviconBytes - padded.size() + 1, '\0'));
    EXPECT_EQ(decodeFavicon(padded, 30), std::nullopt);
    EXPECT_EQ(decodeFavicon(pngDeclaring(20000, 20000), 30), std::nullopt);
    EXPECT_EQ(decodeFavicon({}, 30), std::nullopt);
}

} // namespace
