#pragma once

#include "api/APIError.h"
#include "api/LumoraTransport.h"
#include "sync/LocalCache.h"
#include "sync/Repository.h"

#include <QCoroTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace lumora {

void PrintTo(const Repository::SyncState &state, std::ostream *out);

namespace testing {

// The JSON object of a literal, for patches and expected bodies.
JSONValue::Object object(const char *json);
// A body in compact JSON text, keys sorted, for comparing what was sent.
QString jsonText(const std::optional<JSONValue> &body);

// A transport whose answers a test scripts request by request; what is not scripted succeeds (the
// pull answers `document`). Every request is recorded.
class ScriptedTransport : public LumoraTransport {
public:
    struct Request {
        HTTPMethod method;
        QString path;
        std::optional<JSONValue> body;
        QString summary() const { return toRawText(method) + u' ' + path; }
    };
    // Gives the answer's bytes or throws the failure.
    using Reply = std::function<QByteArray(const Request &)>;

    static Reply answer(QByteArray bytes);
    static Reply status(int code, QString message);
    static Reply unreachable();

    void then(Reply reply) { m_script.push_back(std::move(reply)); }
    QList<Request> requests;
    QStringList summaries() const;
    QByteArray document = "{}";
    Reply fallback;                     // answers what is not scripted, when set
    std::chrono::milliseconds delay{0}; // before each answer, so that operations overlap

    QCoro::Task<QByteArray> execute(HTTPMethod method, QString path, std::optional<JSONValue> body) override;

private:
    std::deque<Reply> m_script;
};

// A repository on a scripted transport and a snapshot folder of its own, with its reports recorded.
class RepositoryTest : public ::testing::Test {
protected:
    LocalCache cache() const { return LocalCache(dir.path()); }
    std::unique_ptr<Repository> makeRepository();
    // Runs an operation of the repository to its end.
    template <typename Result> static void run(QCoro::Task<Result> task) { QCoro::waitFor(std::move(task)); }
    // What a repository built afresh on the same file holds.
    std::optional<LumoraSnapshot> stored() const { return cache().load(); }

    QTemporaryDir dir;
    ScriptedTransport transport;
    QList<Repository::SyncState> states;
    int unauthorized = 0;
};

// Shorthands for the expected reports.
inline Repository::SyncState syncing()
{
    return Repository::SyncState::syncing();
}
inline Repository::SyncState idle()
{
    return Repository::SyncState::idle();
}
inline Repository::SyncState offline()
{
    return Repository::SyncState::offline();
}
inline Repository::SyncState failed(QString text)
{
    return Repository::SyncState::failed(std::move(text));
}

TodoTask taskTitled(QString title, QString id = {});

// Records with every field set away from its default, so that a body or a patch that leaves one out
// or takes one it should not shows.
Area areaWithEveryField();
Project projectWithEveryField();
TodoTask taskWithEveryField();
LedgerTransaction transactionWithEveryField();
FinanceCategory categoryWithEveryField();
Account accountWithEveryField();
Budget budgetWithEveryField();

// A record with this id and every other field at its default.
template <typename Record> Record withId(QString id)
{
    Record record;
    record.id = std::move(id);
    return record;
}

} // namespace testing
} // namespace lumora
