#pragma once

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

// Whether the user lets the app show notifications.
enum class NotificationAuthorization { NotDetermined, Denied, Authorized, Provisional, Ephemeral };

// When a request fires: once, at a local date and minute, or every day at a local clock time.
struct NotificationTrigger {
    std::optional<QDate> date; // absent for a daily trigger
    int hour = 0;
    int minute = 0;

    static NotificationTrigger once(QDate date, int hour, int minute) { return {date, hour, minute}; }
    static NotificationTrigger daily(int hour, int minute) { return {std::nullopt, hour, minute}; }
    bool repeats() const { return !date.has_value(); }
    bool operator==(const NotificationTrigger &) const = default;
};

struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    NotificationTrigger trigger;

    bool operator==(const NotificationRequest &) const = default;
};

// The app's local notifications: requests waiting for their time, and the user's permission to show
// them. Adding a request with the identifier of a pending one replaces it.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Asks for permission to show notifications; true when it is granted.
    virtual QCoro::Task<bool> requestAuthorization() = 0;
    virtual QCoro::Task<NotificationAuthorization> authorizationStatus() = 0;
    virtual QCoro::Task<QList<NotificationRequest>> pendingRequests() = 0;

    virtual void add(NotificationRequest request) = 0;
    virtual void remove(const QStringList &identifiers) = 0;
    virtual void removeAll() = 0;
};

} // namespace lumora
