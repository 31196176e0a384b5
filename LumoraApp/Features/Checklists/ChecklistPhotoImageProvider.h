#pragma once

#include <QQuickImageProvider>
#include <QString>

namespace lumora {

// Serves ChecklistPhotoCache's pictures to QML's Image as "image://clphoto/<key>". It never decodes:
// a photo tile asks for its picture only once the cache holds it.
class ChecklistPhotoImageProvider final : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("clphoto");

    ChecklistPhotoImageProvider();

    static QString sourceFor(const QString &key) { return u"image://" + providerId + u'/' + key; }
    // Adds the provider to the engine unless it has it.
    static void installOn(QQmlEngine &engine);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace lumora
