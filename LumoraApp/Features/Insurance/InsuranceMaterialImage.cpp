/*
 * Fetches a material's picture and decodes it to tile size. A load waits for a free fetch slot,
 * downloads through the server client or a separate network manager depending on the address,
 * gives the slot back and then decodes on a worker. The counters and the shared objects are plain
 * process-wide state, so loads belong on the application object's thread; decode touches none of
 * it and may run elsewhere.
 */
#include "InsuranceMaterialImage.h"

#include "util/Background.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace lumora::InsuranceMaterialImage {

namespace {

// Megabytes the decoder may allocate for one picture: a photo of 48 megapixels, not a declared giant.
constexpr int allocationLimitMegabytes = 192;

// Slots in use, at most maxFetches. A load holds one while it downloads, not while it decodes.
int fetching = 0;
int loads = 0;

// Tells waiting fetches that one ended.
class FetchSlots final : public QObject {
    Q_OBJECT

public:
    static FetchSlots &shared()
    {
        // The application object owns the instance; the QPointer turns null when that deletes it,
        // so no dangling pointer is handed out.
        static QPointer<FetchSlots> instance;
        if (!instance)
            instance = new FetchSlots(QCoreApplication::instance());
        return *instance;
    }

Q_SIGNALS:
    void released();

private:
    using QObject::QObject;
};

// Pictures from other hosts: no header of ours, no redirect to a less safe scheme. Lives as long as the
// application, so a fetch never outlives the manager that sends it.
QNetworkAccessManager &externalNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *network;
}

QCoro::Task<std::optional<QByteArray>> fetchExternal(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = externalNetwork().get(request);
    // The total is -1 while the size is unknown, so the bytes received are weighed as well. A
    // declared size over the limit ends the download at the first report.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64 total) {
        if (got > maxBytes || total > maxBytes) {
            // Marked before the abort, which can finish the reply at once and resume the waiting
            // coroutine.
            reply->setProperty("lumoraTooLarge", true);
            reply->abort();
        }
    });
    co_await reply;
    // Deletion waits for the event loop, so the reads below still find the reply alive.
    reply->deleteLater();
    // Codes below ContentAccessDenied are network and proxy failures. Later ones, such as a 404,
    // still pass on their body.
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        co_return std::nullopt;
    if (reply->property("lumoraTooLarge").isValid())
        co_return std::nullopt;
    // The status is not looked at: whatever came is decoded, and bytes that are no picture give none.
    co_return reply->readAll();
}

QCoro::Task<std::optional<QByteArray>> fetch(QString address, APIClient &api)
{
    if (isFullAddress(address)) {
        const std::optional<QUrl> url = fullAddress(address);
        if (!url)
            co_return std::nullopt;
        co_return co_await fetchExternal(*url);
    }
    try {
        co_return co_await api.rawData(serverPath(address), {}, maxBytes);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace

bool isFullAddress(const QString &address)
{
    const QString lower = address.toLower();
    return lower.startsWith(u"http://"_qs) || lower.startsWith(u"https://"_qs);
}

std::optional<QUrl> fullAddress(const QString &address)
{
    if (!isFullAddress(address))
        return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString serverPath(const QString &address)
{
    return address.startsWith(u'/') ? address : u'/' + address;
}

std::optional<QImage> decode(const QByteArray &bytes, QSize tile)
{
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return std::nullopt;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    const QSize declared = reader.size();
    // A scaled read may still inflate the whole picture first, so the declared size is weighed too.
    if (declared.isValid() &&
        qint64(declared.width()) * declared.height() * 4 > qint64(allocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;
    // The larger ratio makes the picture cover the tile: 4000 × 3000 for a 200 × 200 tile scales
    // by 0.0667 to 267 × 200. A side never falls below 1, even for a tile of size 0.
    if (declared.isValid() && tile.isValid() && declared.width() > tile.width() && declared.height() > tile.height()) {
        const double scale =
            std::max(double(tile.width()) / declared.width(), double(tile.height()) / declared.height());
        reader.setScaledSize(
            QSize(std::max(1, int(declared.width() * scale + 0.5)), std::max(1, int(declared.height() * scale + 0.5))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QCoro::Task<std::optional<QImage>> load(QString address, APIClient &api, QSize tile)
{
    ++loads;
    // Lowers the count on every way out, early returns and exceptions included.
    const auto ended = qScopeGuard([] { --loads; });
    // One release wakes all waiting loads, so each checks again and those that find the slots
    // taken wait on. Nothing suspends between the check and the increment, so a free slot cannot
    // be taken twice.
    while (fetching >= maxFetches)
        co_await qCoro(&FetchSlots::shared(), &FetchSlots::released);
    ++fetching;
    std::optional<QByteArray> bytes = co_await fetch(address, api);
    // Lowered before the signal, or a woken load would still see the slot as taken.
    --fetching;
    Q_EMIT FetchSlots::shared().released();
    if (!bytes)
        co_return std::nullopt;
    const QByteArray data = *bytes;
    // The worker gets its own copies of the bytes and the tile size, not references into this
    // coroutine.
    QFuture<std::optional<QImage>> decoding = runInBackground([data, tile] { return decode(data, tile); });
    std::optional<QImage> image = co_await decoding;
    co_return image;
}

int fetchesRunning()
{
    return loads;
}

} // namespace lumora::InsuranceMaterialImage

#include "InsuranceMaterialImage.moc"
