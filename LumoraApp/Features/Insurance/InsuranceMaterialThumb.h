#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One material's picture as its tile shows it: none until a load brings one, and none again when a
// load of a new address fails. A view-model owns it as long as its material is listed.
class InsuranceMaterialThumb : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the materials section makes its thumbnails")
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    using QObject::QObject;

    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    QImage image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    void setImage(const QImage &image);

Q_SIGNALS:
    void imageChanged();

private:
    QString m_address;
    QImage m_image;
};

// Paints a thumbnail's picture over its whole area, cropped to fill it with its proportions kept, in a
// rounded rectangle; nothing while it has none.
class InsuranceMaterialImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceMaterialThumb *thumb READ thumb WRITE setThumb NOTIFY thumbChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit InsuranceMaterialImageItem(QQuickItem *parent = nullptr);

    InsuranceMaterialThumb *thumb() const { return m_thumb; }
    void setThumb(InsuranceMaterialThumb *thumb);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void thumbChanged();
    void radiusChanged();

private:
    QPointer<InsuranceMaterialThumb> m_thumb;
    qreal m_radius = 8;
};

} // namespace lumora
