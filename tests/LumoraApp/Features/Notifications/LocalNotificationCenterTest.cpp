#include "Features/Notifications/LocalNotificationCenter.h"
#include "Features/Notifications/DesktopNotificationPresenter.h"
#include "util/DateUtils.h"

#include <QCoroTask>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

struct Shown {
    QString title;
    QString body;
    bool operator==(const Shown &) const = default;
};

// Records instead of showing. It writes into the fixture's list by reference, so the record can be
// read while the centre owns the presenter, and it outlives a centre that is destroyed.
class FakePresenter final : public NotificationPresenter {
public:
    explicit FakePresenter(bool present, QList<Shown> &shown) : m_present(present), m_shown(shown) {}
    QCoro::Task<bool> available() override { co_return m_present; }
    void show(const QString &title, const QString &body) override { m_shown.append({title, body}); }

private:
    bool m_present;
    QList<Shown> &m_shown;
};

class LocalNotificationCenterTest : public ::testing::Test {
protected:
    // Each call opens the same ini file, so a second centre sees what the first one stored. The
    // lambda reads the fixture's clock at each call, so assigning to clock moves the time of a
    // centre already made.
    std::unique_ptr<LocalNotificationCenter> makeCenter(bool serviceThere = true)
    {
        return std::make_unique<LocalNotificationCenter>(
            std::make_unique<FakePresenter>(serviceThere, shown),
            std::make_unique<QSettings>(folder.filePath(u"settings.ini"_qs), QSettings::IniFormat),
            [this] { return clock; });
    }
    // A failed ASSERT leaves only this helper, and the test goes on without permission.
    void grant(LocalNotificationCenter &center) { ASSERT_TRUE(QCoro::waitFor(center.requestAuthorization())); }
    // Keeps the order in which the centre returns the requests, which some tests compare.
    QStringList pendingIds(LocalNotificationCenter &center)
    {
        QStringList ids;
        for (const NotificationRequest &request : QCoro::waitFor(center.pendingRequests()))
            ids.append(request.identifier);
        return ids;
    }

    QTemporaryDir folder;
    QDateTime clock = DateUtils::date(2026, 3, 10, 9, 0);
    QList<Shown> shown;
};

TEST_F(LocalNotificationCenterTest, PermissionIsAskedOnceAndRemembered)
{
    auto center = makeCenter();
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()), NotificationAuthorization::NotDetermined);
    grant(*center);
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()), NotificationAuthorization::Authorized);
    // Destroying the centre destroys its QSettings, which writes out what is unsaved before the
    // next centre reads the file.
    center.reset();
    EXPECT_EQ(QCoro::waitFor(makeCenter()->authorizationStatus()), NotificationAuthorization::Authorized);
}

TEST_F(LocalNotificationCenterTest, WithoutANotificationServiceThePermissionIsDenied)
{
    auto center = makeCenter(false);
    EXPECT_FALSE(QCoro::waitFor(center->requestAuthorization()));
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()), NotificationAuthorization::Denied);
}

TEST_F(LocalNotificationCenterTest, AOneShotRequestShowsAtItsMinuteAndThenLeaves)
{
    auto center = makeCenter();
    grant(*center);
    center->add({u"lm.task.a"_qs, u"写周报"_qs, u"待办提醒"_qs, NotificationTrigger::once(QDate(2026, 3, 10), 9, 30)});
    // One second before the minute, 09:29:59, is still too early.
    clock = DateUtils::date(2026, 3, 10, 9, 29).addSecs(59);
    center->deliverDue();
    EXPECT_TRUE(shown.isEmpty());
    clock = DateUtils::date(2026, 3, 10, 9, 30);
    center->deliverDue();
    // A repeated call within the same minute must not show the request again.
    center->deliverDue();
    EXPECT_THAT(shown, ::testing::ElementsAre(Shown{u"写周报"_qs, u"待办提醒"_qs}));
    EXPECT_TRUE(pendingIds(*center).isEmpty());
}

TEST_F(LocalNotificationCenterTest, AOneShotRequestWhoseMinuteHasBegunShowsAtOnce)
{
    auto center = makeCenter();
    grant(*center);
    // At 09:00:20 the trigger of 09:00 is already 20 seconds old when the request is added; it
    // must be shown, not taken as missed.
    clock = clock.addSecs(20);
    center->add({u"lm.task.a"_qs, u"现在"_qs, u"b"_qs, NotificationTrigger::once(QDate(2026, 3, 10), 9, 0)});
    center->deliverDue();
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(LocalNotificationCenterTest, ADailyRequestShowsEveryDayAndStaysPending)
{
    auto center = makeCenter();
    grant(*center);
    center->add(
        {u"lm.overdue.summary"_qs, u"有 1 个待办逾期了"_qs, u"打开溪岚处理一下"_qs, NotificationTrigger::daily(20, 0)});
    clock = DateUtils::date(2026, 3, 10, 20, 0);
    center->deliverDue();
    // Later on the same day the request is still pending and past its time, but it has had its
    // turn for 10 March.
    clock = DateUtils::date(2026, 3, 10, 23, 0);
    center->deliverDue();
    EXPECT_EQ(shown.size(), 1);
    // Five seconds late on the next day: delivery doesn't depend on being called at the exact
    // second.
    clock = DateUtils::date(2026, 3, 11, 20, 0).addSecs(5);
    center->deliverDue();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_THAT(pendingIds(*center), ::testing::ElementsAre(u"lm.overdue.summary"_qs));
}

TEST_F(LocalNotificationCenterTest, ARequestWithAPendingIdentifierReplacesIt)
{
    auto center = makeCenter();
    grant(*center);
    center->add({u"x"_qs, u"旧"_qs, u""_qs, NotificationTrigger::once(QDate(2026, 3, 10), 10, 0)});
    center->add({u"x"_qs, u"新"_qs, u""_qs, NotificationTrigger::once(QDate(2026, 3, 10), 11, 0)});
    // Half past ten lies between the two triggers, so the old request would show here if the new
    // one had been added beside it.
    clock = DateUtils::date(2026, 3, 10, 10, 30);
    center->deliverDue();
    EXPECT_TRUE(shown.isEmpty());
    clock = DateUtils::date(2026, 3, 10, 11, 0);
    center->deliverDue();
    EXPECT_THAT(shown, ::testing::ElementsAre(Shown{u"新"_qs, u""_qs}));
}

TEST_F(LocalNotificationCenterTest, WithoutPermissionNothingIsShownAndOneShotsStillPass)
{
    auto center = makeCenter();
    // Permission was not asked for, so the request can be accepted but not shown. It still leaves
    // the list once its minute has passed, and so can't turn up late after permission is given.
    center->add({u"a"_qs, u"a"_qs, u""_qs, NotificationTrigger::once(QDate(2026, 3, 10), 9, 5)});
    clock = DateUtils::date(2026, 3, 10, 9, 6);
    center->deliverDue();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(pendingIds(*center).isEmpty());
}

TEST_F(LocalNotificationCenterTest, RemovedRequestsNeverShow)
{
    auto center = makeCenter();
    grant(*center);
    center->add({u"a"_qs, u"a"_qs, u""_qs, NotificationTrigger::once(QDate(2026, 3, 10), 9, 5)});
    center->add({u"b"_qs, u"b"_qs, u""_qs, NotificationTrigger::once(QDate(2026, 3, 10), 9, 5)});
    center->add({u"c"_qs, u"c"_qs, u""_qs, NotificationTrigger::daily(9, 5)});
    // All three would be due at 09:05; one goes by identifier and the others, the daily one
    // included, by removeAll().
    center->remove({u"a"_qs});
    EXPECT_THAT(pendingIds(*center), ::testing::ElementsAre(u"b"_qs, u"c"_qs));
    center->removeAll();
    clock = DateUtils::date(2026, 3, 10, 9, 6);
    center->deliverDue();
    EXPECT_TRUE(shown.isEmpty());
}

TEST(DesktopNotificationPresenter, SendsBothTextsEscapedForMarkup)
{
    // Builds the message without sending it, so no notification service has to run.
    const QDBusMessage message =
        DesktopNotificationPresenter::notifyMessage(u"<img src=\"http://x/y.png\"> & 写周报"_qs, u"<b>重要</b>"_qs);
    EXPECT_EQ(message.service(), u"org.freedesktop.Notifications"_qs);
    EXPECT_EQ(message.member(), u"Notify"_qs);
    const QVariantList arguments = message.arguments();
    ASSERT_EQ(arguments.size(), 8);
    // Arguments 3 and 4 of Notify are the summary and the body. The quotes are escaped along with
    // the angle brackets and the ampersand.
    EXPECT_EQ(arguments.at(3).toString(), u"&lt;img src=&quot;http://x/y.png&quot;&gt; &amp; 写周报"_qs);
    EXPECT_EQ(arguments.at(4).toString(), u"&lt;b&gt;重要&lt;/b&gt;"_qs);
}

} // namespace
