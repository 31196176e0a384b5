/*
 * Filters the events of the window that holds the target and resends a wheel event over the target
 * straight to it. When the target or its window changes, the filter moves along.
 */
#include "Components/PopupWheelRelay.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWheelEvent>

namespace lumora {

PopupWheelRelay::PopupWheelRelay(QObject *parent) : QObject(parent)
{
}

void PopupWheelRelay::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    // Otherwise the former target's window changes would still call watchWindow().
    QObject::disconnect(m_windowChanges);
    m_target = target;
    if (m_target)
        m_windowChanges = connect(m_target, &QQuickItem::windowChanged, this, &PopupWheelRelay::watchWindow);
    // windowChanged tells only of later changes, so the present window is taken up here.
    watchWindow();
    Q_EMIT targetChanged();
}

void PopupWheelRelay::watchWindow()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool PopupWheelRelay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || watched != m_window || !m_target || !m_target->isVisible() ||
        !m_target->isEnabled())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPointF local = m_target->mapFromScene(wheel->position());
    if (!m_target->contains(local))
        return false;
    // The copy carries the position in the target's own coordinates.
    QWheelEvent relayed(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                        wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    relayed.setTimestamp(wheel->timestamp());
    QCoreApplication::sendEvent(m_target, &relayed);
    // A wheel event the target does not accept goes on to the window.
    return relayed.isAccepted();
}

} // namespace lumora
