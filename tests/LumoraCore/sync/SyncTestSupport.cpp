/*
 * Scripted answers, JSON helpers and sample records that the sync tests build on. A test queues
 * replies on the transport, and each request the repository makes is recorded and then takes the
 * oldest queued reply, the fallback or a default success. The repository made here reports its
 * state changes and unauthorized calls back into the fixture, where a test compares them.
 */
#include "SyncTestSupport.h"

#include "json/JsonReader.h"

namespace lumora {

void PrintTo(const Repository::SyncState &state, std::ostream *out)
{
    // Indexed by the enumerator's value, so the names must stand in the order in which Kind
    // declares its values.
    static const char *const names[] = {"failed", "idle", "syncing", "offline"};
    *out << names[int(state.kind)];
    if (state.kind == Repository::SyncState::Kind::Failed)
        *out << "(" << state.message.toStdString() << ")";
}

namespace testing {

JSONValue::Object object(const char *json)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
    EXPECT_TRUE(document) << json;
    const std::optional<JSONValue> value = JSONValue::fromJson(document->root());
    EXPECT_TRUE(value && value->object()) << json;
    return *value->object();
}

QString jsonText(const std::optional<JSONValue> &body)
{
    // An absent body becomes "(none)", which is not JSON, so it stays distinct from a body that is
    // JSON null.
    return body ? QString::fromUtf8(encodeJson(*body)) : u"(none)"_qs;
}

ScriptedTransport::Reply ScriptedTransport::answer(QByteArray bytes)
{
    return [bytes](const Request &) { return bytes; };
}

ScriptedTransport::Reply ScriptedTransport::status(int code, QString message)
{
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and would not convert to Reply.
    return [code, message](const Request &request) -> QByteArray { throw APIError(code, message, request.path); };
}

ScriptedTransport::Reply ScriptedTransport::unreachable()
{
    return [](const Request &request) -> QByteArray {
        throw APIError(std::nullopt, u"网络不可达（已尝试：http://127.0.0.1:9）：Connection refused"_qs, request.path);
    };
}

QStringList ScriptedTransport::summaries() const
{
    QStringList list;
    for (const Request &request : requests)
        list.append(request.summary());
    return list;
}

QCoro::Task<QByteArray> ScriptedTransport::execute(HTTPMethod method, QString path, std::optional<JSONValue> body)
{
    const Request request{method, std::move(path), std::move(body)};
    // Recorded before the delay and before the reply can throw, so failed and still waiting
    // requests are listed too, in the order they started.
    requests.append(request);
    Reply reply;
    if (!m_script.empty()) {
        // Taken before the wait below: with overlapping requests the first to start gets the first
        // scripted reply, whichever finishes first.
        reply = std::move(m_script.front());
        m_script.pop_front();
    } else if (fallback) {
        reply = fallback;
    } else {
        reply = answer(method == HTTPMethod::Get ? document : QByteArray("{}"));
    }
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    // A scripted failure is thrown only here, after the delay, and reaches whoever awaits the
    // task.
    co_return reply(request);
}

std::unique_ptr<Repository> RepositoryTest::makeRepository()
{
    auto repository = std::make_unique<Repository>(transport, cache());
    // These tests script one answer per request and expect each edit to try a failed queue again; the
    // pause before a new write retries the queue has tests of its own.
    repository->setRetryPause(std::chrono::milliseconds(0));
    // Both callbacks hold the fixture's address, so the repository must not outlive the fixture.
    repository->onStateChange = [this](const Repository::SyncState &state) { states.append(state); };
    repository->onUnauthorized = [this] { ++unauthorized; };
    return repository;
}

TodoTask taskTitled(QString title, QString id)
{
    TodoTask task;
    task.id = std::move(id);
    task.title = std::move(title);
    return task;
}

Area areaWithEveryField()
{
    return {u"a_1"_qs, u"工作"_qs, u"#E8BCC8"_qs, 2, true, u"c"_qs};
}

Project projectWithEveryField()
{
    return {u"p_1"_qs, u"装修"_qs, u"a_1"_qs, u"sequential"_qs, u"#5AD8A6"_qs, true, 3, u"2026-12-31"_qs, u"备注"_qs};
}

TodoTask taskWithEveryField()
{
    TodoTask task{u"t1"_qs, u"买菜"_qs, u"两斤"_qs, u"p_1"_qs, u"h_1"_qs, u"w"_qs, u"d"_qs, true,
                  true,     u"high"_qs, u"low"_qs,  true,      u"x"_qs,   4,       u"c"_qs};
    task.checklist = {{u"c_1"_qs, u"葱"_qs, true}};
    task.tags = {u"家"_qs};
    return task;
}

LedgerTransaction transactionWithEveryField()
{
    return {u"e_1"_qs, u"2026-12-17"_qs, 12.5, u"income"_qs, u"c_1"_qs, u"a_1"_qs, u"午饭"_qs, u"c"_qs};
}

FinanceCategory categoryWithEveryField()
{
    return {u"c_1"_qs, u"餐饮"_qs, u"income"_qs, u"🍜"_qs, u"#F26949"_qs, 3, u"c"_qs};
}

Account accountWithEveryField()
{
    return {u"a_1"_qs, u"钱包"_qs, u"bank"_qs, u"👛"_qs, u"#000000"_qs, 10.25, 2, u"c"_qs};
}

Budget budgetWithEveryField()
{
    return {u"b_1"_qs, u"c_1"_qs, 500.5, 2026, 12};
}

} // namespace testing
} // namespace lumora
