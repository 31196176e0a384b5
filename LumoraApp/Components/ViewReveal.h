#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Scrolls the flickables around `target` (a form's message that has just appeared) as little as it
// takes to show it whole, with `margin` to spare. It does so once the window has laid out its next
// frame: an item that has only now become visible has no place in its column yet.
class ViewReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit ViewReveal(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);

    // Brings the target into view after the next layout; several requests before it make one.
    Q_INVOKABLE void request();

    // How far a view `viewLength` long must scroll to show the stretch from `top` to `bottom` (in the
    // view's own coordinates) with `margin` to spare: negative back, positive on, 0 when it shows
    // already. A stretch longer than the view shows from its top.
    static qreal shiftToShow(qreal viewLength, qreal top, qreal bottom, qreal margin);
    // `offset` kept to where the content reaches: from `origin` to the offset that shows its end.
    static qreal clampedOffset(qreal offset, qreal origin, qreal contentLength, qreal viewLength);

Q_SIGNALS:
    void targetChanged();
    void marginChanged();

private:
    void reveal();

    QPointer<QQuickItem> m_target;
    qreal m_margin = 16;
    QMetaObject::Connection m_pending;
};

} // namespace lumora
