#include "SyncTestSupport.h"

#include "json/JsonReader.h"

namespace lumora {

void PrintTo(const Repository::SyncState &state, std::ostream *out)
{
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
    return body ? QString::fromUtf8(encodeJson(*body)) : u"(none)"_qs;
}

ScriptedTransport::Reply ScriptedTransport::answer(QByteArray bytes)
{
    return [bytes](const Request &) { return bytes; };
}

ScriptedTransport::Reply ScriptedTransport::status(int code, QString message)
{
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
    requests.append(request);
    Reply reply;
    if (!m_script.empty()) {
        reply = std::move(m_script.front());
        m_script.pop_front();
    } else if (fallback) {
        reply = fallback;
    } else {
        reply = answer(method == HTTPMethod::Get ? document : QByteArray("{}"));
    }
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    co_return reply(request);
}

std::unique_ptr<Repository> RepositoryTest::makeRepository()
{
    auto repository = std::make_unique<Repository>(transport, cache());
    // These tests script one answer per request and expect each edit to try a failed queue again; the
    // pause before a new write retries the queue has tests of its own.
    repository->setRetryPause(std::chrono::milliseconds(0));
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

} // namespace testing
} // namespace lumora
