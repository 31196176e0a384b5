/*
 * Decides what a tile shows: a new loader, a new address or the end of QML construction leads to
 * load(), which fails, takes the cached icon or asks the loader and waits. The loader's signal
 * reaches every tile connected to it, so m_waitingFor picks out the answer meant for this one.
 */
#include "FaviconTile.h"

#include "FaviconCache.h"
#include "FaviconImageProvider.h"

#include <QQmlEngine>

namespace lumora {

FaviconTile::FaviconTile(QObject *parent) : QObject(parent)
{
}

void FaviconTile::setLoader(FaviconLoader *loader)
{
    if (loader == m_loader)
        return;
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = loader;
    if (m_loader)
        connect(m_loader, &FaviconLoader::finished, this, &FaviconTile::onFinished);
    Q_EMIT loaderChanged();
    load();
}

void FaviconTile::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    load();
}

// A new size starts no load; it counts from the next request on.
void FaviconTile::setPixelSize(int pixelSize)
{
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    Q_EMIT pixelSizeChanged();
}

QString FaviconTile::placeholderSymbol() const
{
    return m_failed ? u"globe"_qs : u"photo.on.rectangle"_qs;
}

void FaviconTile::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        FaviconImageProvider::installOn(*engine);
    // Until now load() returned at once, so QML may set the properties in any order and one load
    // follows with all of them.
    m_complete = true;
    load();
}

void FaviconTile::load()
{
    if (!m_complete)
        return;
    // Ends the earlier wait first, so that a late answer for the previous address is ignored by
    // onFinished().
    m_waitingFor.clear();
    if (m_url.isEmpty()) {
        fail();
        return;
    }
    if (FaviconCache::shared().find(m_url)) {
        showCached(m_url);
        return;
    }
    if (!m_loader)
        return;
    m_waitingFor = m_url;
    m_loader->request(m_url, m_pixelSize);
}

void FaviconTile::onFinished(const QString &url, bool ok)
{
    if (m_waitingFor.isEmpty() || url != m_waitingFor)
        return;
    m_waitingFor.clear();
    if (ok)
        showCached(url);
    else
        fail();
}

void FaviconTile::showCached(const QString &url)
{
    const QString source = FaviconImageProvider::sourceFor(url);
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT stateChanged();
}

void FaviconTile::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    Q_EMIT stateChanged();
}

} // namespace lumora
