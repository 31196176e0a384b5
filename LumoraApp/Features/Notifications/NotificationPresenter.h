#pragma once

#include <QCoroTask>
#include <QString>

namespace lumora {

// Puts a notification in front of the user, the moment it is due.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;

    // Whether anything can show notifications at all.
    virtual QCoro::Task<bool> available() = 0;
    virtual void show(const QString &title, const QString &body) = 0;
};

} // namespace lumora
