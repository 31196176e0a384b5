#include "Services/KeychainSecureStore.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace lumora {

namespace {

const auto account = u"todo-password"_qs;

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <typename JobType> using JobPtr = std::unique_ptr<JobType, DeleteLater>;

template <typename JobType> JobPtr<JobType> makeJob(const QString &service)
{
    JobPtr<JobType> job(new JobType(service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

enum class Outcome { Done, Failed, NoAnswer };

// Runs the job and waits for it at most `timeout`. A job that has not finished by then is left to
// delete itself whenever it does.
template <typename JobType> QCoro::Task<Outcome> run(JobPtr<JobType> &job, std::chrono::milliseconds timeout)
{
    job->start();
    const auto finished = co_await qCoro(job.get(), &QKeychain::Job::finished, timeout);
    if (!finished) {
        JobType *abandoned = job.release();
        QObject::connect(abandoned, &QKeychain::Job::finished, abandoned, &QObject::deleteLater);
        co_return Outcome::NoAnswer;
    }
    co_return job->error() == QKeychain::NoError ? Outcome::Done : Outcome::Failed;
}

} // namespace

QString KeychainSecureStore::defaultService()
{
    return QStringLiteral(LUMORA_APP_ID);
}

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{
}

QCoro::Task<> KeychainSecureStore::save(QString password)
{
    if (password.isEmpty())
        co_return;
    const QString service = m_service;
    const std::chrono::milliseconds timeout = m_timeout;

    // The previous item goes first, so at most one is ever kept; "nothing to delete" is no failure.
    // A keychain that does not answer gets no write: it would only wait behind the same job.
    auto removal = makeJob<QKeychain::DeletePasswordJob>(service);
    if (co_await run(removal, timeout) == Outcome::NoAnswer)
        co_return;

    auto write = makeJob<QKeychain::WritePasswordJob>(service);
    write->setBinaryData(encodePassword(password));
    co_await run(write, timeout);
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::load()
{
    auto read = makeJob<QKeychain::ReadPasswordJob>(m_service);
    if (co_await run(read, m_timeout) != Outcome::Done)
        co_return std::nullopt;
    co_return decodePassword(read->binaryData());
}

QCoro::Task<> KeychainSecureStore::remove()
{
    auto removal = makeJob<QKeychain::DeletePasswordJob>(m_service);
    co_await run(removal, m_timeout);
}

} // namespace lumora
