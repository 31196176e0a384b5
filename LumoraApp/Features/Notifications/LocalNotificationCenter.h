#pragma once

#include "Features/Notifications/NotificationCenter.h"
#include "Features/Notifications/NotificationPresenter.h"

#include <QDateTime>
#include <QMap>
#include <QTimer>

#include <functional>
#include <memory>

class QSettings;

namespace lumora {

// Keeps the pending requests in the running app and shows each one through the presenter when its
// minute comes. Nothing fires while the app is closed: the start-up reschedule makes the requests
// again. The permission is the app's own: asked for once through requestAuthorization(), granted when
// a notification service is there, and kept in the settings.
class LocalNotificationCenter final : public NotificationCenter {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `settings` keeps the permission (the application's QSettings when null).
    LocalNotificationCenter(std::unique_ptr<NotificationPresenter> presenter, std::unique_ptr<QSettings> settings = {},
                            Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);
    ~LocalNotificationCenter() override;

    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<NotificationAuthorization> authorizationStatus() override;
    QCoro::Task<QList<NotificationRequest>> pendingRequests() override;

    void add(NotificationRequest request) override;
    void remove(const QStringList &identifiers) override;
    void removeAll() override;

    // Shows every request whose time has come; one-shot requests then leave the list, daily ones wait
    // for the next day. Runs by itself on a timer; public so that a test can make the moment come.
    void deliverDue();

private:
    struct Pending {
        NotificationRequest request;
        QDateTime due;
    };

    // The first moment at or after which the trigger fires, counted from `now`. A one-shot request
    // whose minute has already begun is due at once.
    static QDateTime firstDue(const NotificationTrigger &trigger, const QDateTime &now);
    static QDateTime nextDaily(const NotificationTrigger &trigger, const QDateTime &after);
    bool authorized() const;
    void scheduleCheck();

    std::unique_ptr<NotificationPresenter> m_presenter;
    std::unique_ptr<QSettings> m_settings;
    Clock m_clock;
    QMap<QString, Pending> m_pending;
    QTimer m_timer;
};

} // namespace lumora
