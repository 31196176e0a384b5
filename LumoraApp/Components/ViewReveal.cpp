#include "Components/ViewReveal.h"

#include <QQuickWindow>

#include <algorithm>

namespace lumora {

ViewReveal::ViewReveal(QObject *parent) : QObject(parent)
{
}

void ViewReveal::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

void ViewReveal::setMargin(qreal margin)
{
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
}

void ViewReveal::request()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    if (!window || m_pending)
        return;
    // The window emits afterAnimating once its items are polished (laid out) and before the frame is
    // drawn, so the scroll shows in the same frame as the target.
    m_pending = connect(window, &QQuickWindow::afterAnimating, this, [this] {
        QObject::disconnect(m_pending);
        reveal();
    });
    window->update();
}

qreal ViewReveal::shiftToShow(qreal viewLength, qreal top, qreal bottom, qreal margin)
{
    qreal shift = 0;
    if (bottom + margin > viewLength)
        shift = bottom + margin - viewLength;
    if (top - shift < margin)
        shift = top - margin;
    return shift;
}

qreal ViewReveal::clampedOffset(qreal offset, qreal origin, qreal contentLength, qreal viewLength)
{
    return std::clamp(offset, origin, origin + std::max<qreal>(0, contentLength - viewLength));
}

void ViewReveal::reveal()
{
    if (!m_target || !m_target->isVisible())
        return;
    // Inner flickables first: each scroll moves the target within the next one out.
    for (QQuickItem *outer = m_target->parentItem(); outer; outer = outer->parentItem()) {
        if (!outer->inherits("QQuickFlickable"))
            continue;
        const QRectF inView = m_target->mapRectToItem(outer, QRectF(0, 0, m_target->width(), m_target->height()));
        const qreal shift = shiftToShow(outer->height(), inView.top(), inView.bottom(), m_margin);
        if (shift == 0)
            continue;
        const qreal contentY = outer->property("contentY").toReal();
        outer->setProperty("contentY", clampedOffset(contentY + shift, outer->property("originY").toReal(),
                                                     outer->property("contentHeight").toReal(), outer->height()));
    }
}

} // namespace lumora
