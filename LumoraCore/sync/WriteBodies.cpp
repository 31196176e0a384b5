/*
 * Turns records into JSON by walking the field table of their type, which gives a key, a member
 * and a rule for creates. The jsonOf overloads convert a member by its C++ type and call each
 * other for optionals, lists and checklist items. Creates filter the fields by the rule, the whole
 * document takes them all, and createCarries() asks the same rule about a key, so its answer
 * follows the table that shapes the body.
 */
#include "sync/WriteBodies.h"

#include "api/APIClient.h"
#include "model/LedgerRecordFields.h"
#include "model/TodoRecordFields.h"

namespace lumora {

namespace {

JSONValue jsonOf(const QString &text)
{
    return JSONValue(text);
}
JSONValue jsonOf(double number)
{
    return JSONValue(number);
}
JSONValue jsonOf(qint64 integer)
{
    // Exact up to 2^53 in magnitude; larger integers may be rounded to a neighbouring double.
    return JSONValue(double(integer));
}
JSONValue jsonOf(bool flag)
{
    return JSONValue(flag);
}
// Declared before the list template, because argument-dependent lookup does not search an unnamed
// namespace and would miss a later overload.
JSONValue jsonOf(const ChecklistItem &item);
template <typename T> JSONValue jsonOf(const std::optional<T> &value)
{
    return value ? jsonOf(*value) : JSONValue();
}
template <typename T> JSONValue jsonOf(const QList<T> &values)
{
    JSONValue::Array items;
    items.reserve(values.size());
    for (const T &value : values)
        items.append(jsonOf(value));
    return JSONValue(std::move(items));
}

// Every field under its key, an absent optional one as null.
template <const auto &fields, typename Record> JSONValue everyField(const Record &record)
{
    const auto &keys = fieldKeys<fields>();
    JSONValue::Object body;
    // The index is a compile-time constant, so std::get accepts it and each member selects its own
    // jsonOf overload. It also picks the key, so keys and fields must stay in the same order.
    forEachField<fields>(
        [&](auto index) { body.insert(keys[index], jsonOf(record.*(std::get<index>(fields).member))); });
    return JSONValue(std::move(body));
}

JSONValue jsonOf(const ChecklistItem &item)
{
    return everyField<checklistItemFields>(item);
}

// Whether the value holds more than its type's empty value: a present optional, true, a list with items.
template <typename T> bool isSet(const T &value)
{
    // Zero and the empty string count as not set, but an optional holding zero is set, since it
    // differs from an empty optional.
    return !(value == T{});
}

template <const auto &fields, typename Record> JSONValue createBody(const Record &record)
{
    const auto &keys = fieldKeys<fields>();
    JSONValue::Object body;
    forEachField<fields>([&](auto index) {
        constexpr const auto &field = std::get<index>(fields);
        const auto &value = record.*(field.member);
        // A Sent field goes out even when empty, an absent optional then as null; a SentWhenSet
        // field leaves its key out altogether.
        if (field.onCreate == OnCreate::Sent || (field.onCreate == OnCreate::SentWhenSet && isSet(value)))
            body.insert(keys[index], jsonOf(value));
    });
    return JSONValue(std::move(body));
}

template <const auto &fields> bool createSends(const QString &key)
{
    const auto &keys = fieldKeys<fields>();
    bool sent = false;
    forEachField<fields>([&](auto index) {
        // SentWhenSet counts as sent here although a given body may lack the key. A key that the
        // table does not hold gives false.
        sent = sent || (std::get<index>(fields).onCreate != OnCreate::Omitted && keys[index] == key);
    });
    return sent;
}

template <const auto &fields, typename Record> JSONValue recordList(const QList<Record> &records)
{
    JSONValue::Array items;
    items.reserve(records.size());
    for (const Record &record : records)
        items.append(everyField<fields>(record));
    return JSONValue(std::move(items));
}

} // namespace

JSONValue taskCreateBody(const TodoTask &task)
{
    return createBody<taskFields>(task);
}

bool createCarries(const QString &collection, const QString &key)
{
    // Checked before the tables, so the answer for the id does not depend on its create rule.
    if (key == u"id")
        return false;
    if (collection == u"/api/tasks")
        return createSends<taskFields>(key);
    if (collection == u"/api/finance/transactions")
        return createSends<transactionFields>(key);
    return false;
}

JSONValue areaCreateBody(const Area &area)
{
    return createBody<areaFields>(area);
}

JSONValue projectCreateBody(const Project &project)
{
    return createBody<projectFields>(project);
}

JSONValue transactionCreateBody(const LedgerTransaction &transaction)
{
    return createBody<transactionFields>(transaction);
}

JSONValue categoryCreateBody(const FinanceCategory &category)
{
    return createBody<categoryFields>(category);
}

JSONValue accountCreateBody(const Account &account)
{
    return createBody<accountFields>(account);
}

JSONValue wholeDocumentBody(const LumoraData &data)
{
    // A document without a version goes out as 0.3.0. Empty lists are kept as empty arrays, so
    // every key is present in each push.
    return JSONValue(JSONValue::Object{
        {u"version"_qs, JSONValue(data.version.value_or(u"0.3.0"_qs))},
        {u"areas"_qs, recordList<areaFields>(data.areas)},
        {u"projects"_qs, recordList<projectFields>(data.projects)},
        {u"tasks"_qs, recordList<taskFields>(data.tasks)},
        {u"categories"_qs, recordList<categoryFields>(data.categories)},
        {u"accounts"_qs, recordList<accountFields>(data.accounts)},
        {u"transactions"_qs, recordList<transactionFields>(data.transactions)},
        {u"budgets"_qs, recordList<budgetFields>(data.budgets)},
    });
}

QString recordPath(const QString &collection, const QString &id)
{
    // Only the id is passed through pathSegment(); the collection is joined as it stands and must
    // already be a valid path without a trailing slash.
    return collection + u'/' + APIClient::pathSegment(id);
}

} // namespace lumora
