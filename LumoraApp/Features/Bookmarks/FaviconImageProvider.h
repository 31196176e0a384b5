#pragma once

#include <QQuickImageProvider>
#include <QString>

namespace lumora {

// Serves FaviconCache's icons to QML's Image as "image://bmfavicon/<id>", the id made by sourceFor().
// It never fetches: a tile asks for an icon only once the cache holds it.
class FaviconImageProvider final : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("bmfavicon");

    FaviconImageProvider();

    // The Image source of the icon cached under the address.
    static QString sourceFor(const QString &url);
    // Adds the provider to the engine unless it has it.
    static void installOn(QQmlEngine &engine);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace lumora
