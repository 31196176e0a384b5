/*
 * Checks how the app's light or dark scheme follows the desktop portal. A fake settings object is
 * put on the session bus under the portal's name, and SystemAppearance reads from it and listens
 * to its signal as it would with the real one. The tests cover a first reading, a later change, a
 * portal that stays silent and no portal at all. In the last two the scheme taken from the palette
 * has to stay.
 */
#include "DesignSystem/SystemAppearance.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

const auto service = u"org.freedesktop.portal.Desktop"_qs;
const auto path = u"/org/freedesktop/portal/desktop"_qs;

} // namespace

// A stand-in for the desktop portal's settings, served on the private session bus of this program
// through a connection of its own, so that calls travel through the bus as they would to the portal.
class FakePortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint colorScheme = 0;
    // Set to false to play a portal that takes the call but leaves the caller waiting.
    bool answers = true;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        if (!answers) {
            // Marking the reply as delayed keeps Qt from sending the return value, so the empty
            // value below never reaches the caller.
            setDelayedReply(true); // and never reply
            return {};
        }
        if (group != u"org.freedesktop.appearance"_qs || key != u"color-scheme"_qs) {
            // Once an error has been sent, Qt doesn't send the return value either.
            sendErrorReply(QDBusError::InvalidArgs, u"no such setting"_qs);
            return {};
        }
        // The older Read method wraps the value twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

namespace {

class SystemAppearancePortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isConnected()) << "run this program on a session bus";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        ASSERT_TRUE(
            bus.registerObject(path, &portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        // The name is claimed after the object is in place, so a caller that finds the service
        // finds its settings too.
        ASSERT_TRUE(bus.registerService(service));
    }
    void TearDown() override
    {
        bus.unregisterService(service);
        bus.unregisterObject(path);
        // The connection is shared under its name, so without this the next test would be handed
        // the same one again.
        QDBusConnection::disconnectFromBus(bus.name());
    }

    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_qs);
    FakePortalSettings portal;
};

TEST_F(SystemAppearancePortalTest, ADarkPreferenceGivesTheDarkScheme)
{
    portal.colorScheme = 1;
    SystemAppearance appearance;
    // The spy starts after construction and so counts what refresh changes. Exactly one change
    // also requires that the palette didn't already give the dark scheme.
    QSignalSpy changes(&appearance, &SystemAppearance::schemeChanged);
    QCoro::waitFor(appearance.refresh());
    EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(SystemAppearancePortalTest, FollowsTheSettingWhenItChanges)
{
    portal.colorScheme = 1;
    SystemAppearance appearance;
    QCoro::waitFor(appearance.refresh());
    QSignalSpy changes(&appearance, &SystemAppearance::schemeChanged);
    // The object is exported with its signals, so emitting here sends the change over the bus. The
    // value 2 asks for light where the first reading gave 1, dark, so the scheme really has to
    // change.
    Q_EMIT portal.SettingChanged(u"org.freedesktop.appearance"_qs, u"color-scheme"_qs, QDBusVariant(2u));
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
}

TEST_F(SystemAppearancePortalTest, APortalThatDoesNotAnswerFallsBackToThePalette)
{
    portal.answers = false;
    // A short limit keeps the test quick, as the portal won't answer however long the wait.
    SystemAppearance appearance(std::chrono::milliseconds(300));
    const ColorScheme fromPalette = appearance.scheme();
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(appearance.refresh());
    // The lower bound shows that refresh really waited for the portal and didn't give up at once.
    // It lies 50 ms under the limit because timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(appearance.scheme(), fromPalette);
}

// Uses no fixture, so the fake portal isn't registered while this runs.
TEST(SystemAppearanceWithoutPortal, KeepsThePalettesScheme)
{
    SystemAppearance appearance;
    const ColorScheme fromPalette = appearance.scheme();
    QCoro::waitFor(appearance.refresh());
    EXPECT_EQ(appearance.scheme(), fromPalette);
}

} // namespace

#include "SystemAppearancePortalTest.moc"
