#include "Features/Notifications/DesktopNotificationPresenter.h"
#include "support/TestApp.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// A desktop's notification service, as far as the presenter uses it; it keeps what it was asked to show.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList summaries;
    QStringList bodies;

public Q_SLOTS:
    QStringList GetCapabilities() { return {u"body"_qs, u"body-markup"_qs}; }
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        summaries.append(summary);
        bodies.append(body);
        return uint(summaries.size());
    }
};

// Runs on the private session bus that with-secret-service.sh starts for this program alone. The
// service sits on a connection of its own, as another program's would.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        serviceBus.unregisterObject(u"/org/freedesktop/Notifications"_qs);
        serviceBus.unregisterService(u"org.freedesktop.Notifications"_qs);
        QDBusConnection::disconnectFromBus(serviceBus.name());
    }
    bool offerService()
    {
        return serviceBus.registerObject(u"/org/freedesktop/Notifications"_qs, &service,
                                         QDBusConnection::ExportAllSlots) &&
               serviceBus.registerService(u"org.freedesktop.Notifications"_qs);
    }

    FakeNotificationService service;
    QDBusConnection serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notifications"_qs);
    DesktopNotificationPresenter presenter;
};

TEST_F(DesktopNotificationsTest, WithoutAServiceNothingCanBeShown)
{
    EXPECT_FALSE(QCoro::waitFor(presenter.available()));
}

TEST_F(DesktopNotificationsTest, ShowsThroughTheServiceWithTheTextsEscaped)
{
    ASSERT_TRUE(offerService());
    EXPECT_TRUE(QCoro::waitFor(presenter.available()));
    presenter.show(u"<img src=x> 写周报"_qs, u"重要且紧急 · a&b"_qs);
    ASSERT_TRUE(test::waitUntil([&] { return !service.summaries.isEmpty(); }));
    EXPECT_EQ(service.summaries.constFirst(), u"&lt;img src=x&gt; 写周报"_qs);
    EXPECT_EQ(service.bodies.constFirst(), u"重要且紧急 · a&amp;b"_qs);
}

} // namespace

#include "DesktopNotificationsTest.moc"
