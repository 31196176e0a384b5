/*
 * Links records made with the empty id to the ids the server gives them. createdId reads the id
 * out of an answer and assignCreatedId writes it into the local record, while unknownRecordsLike
 * searches a server document for candidates. Both searches rebuild a create body from each record
 * and compare it through sameBody. They cover tasks and transactions; another collection gives
 * false or an empty list.
 */
#include "sync/CreatedIds.h"

#include "sync/WriteBodies.h"

#include <QSet>

namespace lumora {

namespace {

const QString tasksPath = QStringLiteral("/api/tasks");
const QString transactionsPath = QStringLiteral("/api/finance/transactions");

template <typename Record, typename Body>
bool assignToFirstMatch(QList<Record> &records, const std::optional<JSONValue> &sentBody, Body createBody,
                        const QString &id)
{
    for (Record &record : records) {
        // The empty id is required so that a numbered record is never renumbered. Of two identical
        // new records, the first answer numbers the first one, which then no longer matches, and
        // the second answer reaches the other.
        if (record.id.isEmpty() && sameBody(createBody(record), sentBody)) {
            record.id = id;
            return true;
        }
    }
    return false;
}

template <typename Record, typename Body>
QStringList unknownLike(const QList<Record> &server, const QList<Record> &local, const JSONValue &createBody,
                        Body bodyOf)
{
    QSet<QString> known;
    for (const Record &record : local)
        known.insert(record.id);
    const std::optional<JSONValue> wanted = createBody;
    QStringList found;
    for (const Record &record : server) {
        if (record.id.isEmpty() || known.contains(record.id))
            continue;
        // The id is part of the body being compared, so it is cleared on a copy; otherwise a
        // numbered server record would differ from a body sent with the empty id.
        Record unnumbered = record;
        unnumbered.id.clear();
        if (sameBody(bodyOf(unnumbered), wanted))
            found.append(record.id);
    }
    return found;
}

} // namespace

QStringList unknownRecordsLike(const LumoraData &server, const LumoraData &local, const QString &collection,
                               const JSONValue &createBody)
{
    if (collection == tasksPath)
        return unknownLike(server.tasks, local.tasks, createBody, taskCreateBody);
    if (collection == transactionsPath)
        return unknownLike(server.transactions, local.transactions, createBody, transactionCreateBody);
    return {};
}

bool isEmptyIdCreate(const WriteRequest &request)
{
    if (request.method != HTTPMethod::Post || (request.path != tasksPath && request.path != transactionsPath))
        return false;
    const JSONValue::Object *body = request.body ? request.body->object() : nullptr;
    // An id that gives no text leaves the optional absent, which equals no text, so only an id
    // present as the empty text passes.
    return body && body->value(u"id"_qs).toString() == QString();
}

bool createsOwnId(const WriteRequest &request)
{
    if (request.method != HTTPMethod::Post)
        return false;
    const JSONValue::Object *body = request.body ? request.body->object() : nullptr;
    // Here an absent id and an empty one both give false. The path is not tested, so a create in
    // any collection can count.
    return body && !body->value(u"id"_qs).toString().value_or(QString()).isEmpty();
}

std::optional<QString> createdId(const QByteArray &answer)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(answer);
    if (!document || !document->root().isObject())
        return std::nullopt;
    std::optional<QString> id = document->root().member("id").toString();
    // An empty id is refused because a record given it would still look unnumbered and could match
    // a later create.
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

bool assignCreatedId(LumoraData &data, const QString &collection, const std::optional<JSONValue> &createBody,
                     const QString &id)
{
    if (collection == tasksPath)
        return assignToFirstMatch(data.tasks, createBody, taskCreateBody, id);
    if (collection == transactionsPath)
        return assignToFirstMatch(data.transactions, createBody, transactionCreateBody, id);
    return false;
}

} // namespace lumora
