#include "Services/KeychainSecureStore.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace lumora;

namespace {

// Runs against the Secret Service that with-secret-service.sh starts for this program alone.
class KeychainSecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override { QCoro::waitFor(store.remove()); }
    void TearDown() override { QCoro::waitFor(store.remove()); }

    std::optional<QString> load() { return QCoro::waitFor(store.load()); }
    void save(const QString &password) { QCoro::waitFor(store.save(password)); }

    // Writes an item the way any other program could, bypassing the store's own encoding.
    void plant(const QByteArray &bytes)
    {
        QKeychain::WritePasswordJob job(KeychainSecureStore::defaultService());
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(u"todo-password"_qs);
        job.setBinaryData(bytes);
        job.start();
        ASSERT_TRUE(QCoro::waitFor(qCoro(&job, &QKeychain::Job::finished, std::chrono::seconds(10))));
        ASSERT_EQ(job.error(), QKeychain::NoError) << job.errorString().toStdString();
    }

    KeychainSecureStore store;
};

TEST_F(KeychainSecureStoreTest, SavesLoadsAndDeletes)
{
    save(u"correct horse"_qs);
    EXPECT_EQ(load(), u"correct horse"_qs);
    QCoro::waitFor(store.remove());
    EXPECT_EQ(load(), std::nullopt);
}

TEST_F(KeychainSecureStoreTest, ASecondSaveReplacesTheFirst)
{
    save(u"first"_qs);
    save(u"second"_qs);
    EXPECT_EQ(load(), u"second"_qs);
    QCoro::waitFor(store.remove());
    EXPECT_EQ(load(), std::nullopt); // no older item was left behind
}

TEST_F(KeychainSecureStoreTest, AnEmptyPasswordKeepsTheStoredOne)
{
    save(u"kept"_qs);
    save(QString());
    EXPECT_EQ(load(), u"kept"_qs);
}

TEST_F(KeychainSecureStoreTest, PasswordsComeBackByteForByte)
{
    const QString password = u"  pässwörd 密码 🔑 "_qs;
    save(password);
    EXPECT_EQ(load(), password);
}

TEST_F(KeychainSecureStoreTest, NothingStoredLoadsAsNothing)
{
    EXPECT_EQ(load(), std::nullopt);
    QCoro::waitFor(store.remove()); // deleting nothing is no failure either
    EXPECT_EQ(load(), std::nullopt);
}

TEST_F(KeychainSecureStoreTest, AnItemThatIsNotUtf8OrEmptyLoadsAsNothing)
{
    plant(QByteArray("\xff\xfe\xfd"));
    EXPECT_EQ(load(), std::nullopt);
    plant(QByteArray());
    EXPECT_EQ(load(), std::nullopt);
}

// The Secret Service is frozen while the store works, as one waiting on an unlock prompt nobody sees.
TEST_F(KeychainSecureStoreTest, AKeychainThatDoesNotAnswerIsGivenUpOnInTime)
{
    using namespace std::chrono_literals;
    save(u"kept"_qs);
    const pid_t keyring = pid_t(QDBusConnection::sessionBus().interface()->servicePid(u"org.freedesktop.secrets"_qs));
    ASSERT_GT(keyring, 0);
    KeychainSecureStore impatient(KeychainSecureStore::defaultService(), 300ms);

    ASSERT_EQ(::kill(keyring, SIGSTOP), 0);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> loaded = QCoro::waitFor(impatient.load());
    QCoro::waitFor(impatient.save(u"new"_qs));
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(::kill(keyring, SIGCONT), 0);

    EXPECT_EQ(loaded, std::nullopt);
    EXPECT_LT(elapsed, 3000);
    // The removal that went unanswered is carried out once the keychain wakes; the write was never sent.
    EXPECT_EQ(load(), std::nullopt);
}

} // namespace
