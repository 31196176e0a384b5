#pragma once

#include "Features/Tasks/TasksScopeDeleteTarget.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The deletion of an area or a project that awaits the user's answer, as the confirmation dialog shows
// it. A screen sets the target; the dialog is open exactly while one is set. Confirming starts the
// writer and clears the target; any other answer only clears it.
class TasksScopeDeleteConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each screen that deletes areas and projects has its own")
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    using QObject::QObject;

    // The state the confirmed deletion is written to.
    void setAppState(AppState *state) { m_state = state; }

    const std::optional<TasksScopeDeleteTarget> &target() const { return m_target; }
    void setTarget(std::optional<TasksScopeDeleteTarget> target);
    bool pending() const { return m_target.has_value(); }
    // The target's texts; "确认删除？" and no message while none is set.
    QString title() const;
    QString message() const;

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    QPointer<AppState> m_state;
    std::optional<TasksScopeDeleteTarget> m_target;
};

} // namespace lumora
