/*
 * Turns an address into a cached icon: request() notes it as running, then fetch() downloads the
 * bytes, has them decoded in the background, stores the image and reports. The loader is looked at
 * only after the store, so an icon reaches the cache even when its screen is gone.
 */
#include "FaviconLoader.h"

#include "FaviconCache.h"
#include "FaviconDecoding.h"
#include "State/AppState.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QScopeGuard>

namespace lumora {

FaviconLoader::FaviconLoader(QObject *parent) : QObject(parent)
{
}

void FaviconLoader::request(const QString &url, int pixelSize)
{
    if (url.isEmpty() || m_running.contains(url))
        return;
    if (!m_state) {
        // Nobody to ask: the tile shows the failed look, as for a server that does not answer.
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT finished(url, false); }, Qt::QueuedConnection);
        return;
    }
    // Noted before fetch() starts, because the coroutine runs at once up to its first suspension
    // and takes the note away at its end.
    m_running.insert(url);
    fetch(this, m_state, url, pixelSize);
}

namespace {
int runningFetches = 0;
} // namespace

int FaviconLoader::fetchesRunning()
{
    return runningFetches;
}

QCoro::Task<> FaviconLoader::fetch(QPointer<FaviconLoader> self, QPointer<AppState> state, QString url, int pixelSize)
{
    ++runningFetches;
    // Lowers the count however the coroutine ends, by the early co_return as well.
    const auto ended = qScopeGuard([] { --runningFetches; });
    QByteArray bytes;
    bool fetched = false;
    try {
        bytes = co_await faviconData(state->api(), url);
        fetched = true;
    } catch (const std::exception &) {
        // A failed icon is only not shown: no message, nothing cached.
    }
    std::optional<QImage> image;
    if (fetched) {
        QFuture<std::optional<QImage>> decoding =
            runInBackground([bytes, pixelSize] { return decodeFavicon(bytes, pixelSize); });
        image = co_await decoding;
    }
    if (image)
        FaviconCache::shared().store(url, *image);
    if (!self)
        co_return;
    // Removed before the signal, so a slot that asks for the address again starts a new request.
    self->m_running.remove(url);
    Q_EMIT self->finished(url, image.has_value());
}

} // namespace lumora
