#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Hands the mouse wheel over `target` (the list of an open popup) to it. A modal popup below the
// target's own, such as a sheet a picker opens over, takes every wheel event outside itself before
// any item sees it (Qt 6.4's overlay), so the list of a picker in a sheet would not scroll by wheel.
// The relay watches the target's window and delivers those events to the target first.
class PopupWheelRelay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit PopupWheelRelay(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);

Q_SIGNALS:
    void targetChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChanges;
};

} // namespace lumora
