#include "sync/WriteBodies.h"

#include "api/APIClient.h"

#include <QSet>

namespace lumora {

namespace {

JSONValue text(const QString &value)
{
    return JSONValue(value);
}
JSONValue textOrNull(const std::optional<QString> &value)
{
    return value ? JSONValue(*value) : JSONValue();
}
JSONValue number(double value)
{
    return JSONValue(value);
}
JSONValue integer(qint64 value)
{
    return JSONValue(double(value));
}
JSONValue integerOrNull(const std::optional<qint64> &value)
{
    return value ? integer(*value) : JSONValue();
}
JSONValue flag(bool value)
{
    return JSONValue(value);
}

void insertIfPresent(JSONValue::Object &body, const QString &key, const std::optional<QString> &value)
{
    if (value)
        body.insert(key, text(*value));
}

JSONValue tagList(const QList<QString> &tags)
{
    JSONValue::Array items;
    items.reserve(tags.size());
    for (const QString &tag : tags)
        items.append(text(tag));
    return JSONValue(std::move(items));
}

JSONValue checklistList(const QList<ChecklistItem> &checklist)
{
    JSONValue::Array items;
    items.reserve(checklist.size());
    for (const ChecklistItem &item : checklist)
        items.append(JSONValue(JSONValue::Object{
            {u"id"_qs, text(item.id)}, {u"title"_qs, text(item.title)}, {u"completed"_qs, flag(item.completed)}}));
    return JSONValue(std::move(items));
}

template <typename Record, typename Fields> JSONValue recordList(const QList<Record> &records, Fields fields)
{
    JSONValue::Array items;
    items.reserve(records.size());
    for (const Record &record : records)
        items.append(JSONValue(fields(record)));
    return JSONValue(std::move(items));
}

JSONValue::Object areaFields(const Area &a)
{
    return {{u"id"_qs, text(a.id)},
            {u"name"_qs, text(a.name)},
            {u"color"_qs, textOrNull(a.color)},
            {u"order"_qs, integer(a.order)},
            {u"archived"_qs, flag(a.archived)},
            {u"createdAt"_qs, textOrNull(a.createdAt)}};
}

JSONValue::Object projectFields(const Project &p)
{
    return {{u"id"_qs, text(p.id)},           {u"name"_qs, text(p.name)},         {u"areaId"_qs, textOrNull(p.areaId)},
            {u"kind"_qs, textOrNull(p.kind)}, {u"color"_qs, textOrNull(p.color)}, {u"archived"_qs, flag(p.archived)},
            {u"order"_qs, integer(p.order)},  {u"due"_qs, textOrNull(p.due)},     {u"notes"_qs, textOrNull(p.notes)}};
}

JSONValue::Object taskFields(const TodoTask &t)
{
    return {{u"id"_qs, text(t.id)},
            {u"title"_qs, text(t.title)},
            {u"notes"_qs, text(t.notes)},
            {u"projectId"_qs, textOrNull(t.projectId)},
            {u"headingId"_qs, textOrNull(t.headingId)},
            {u"when"_qs, textOrNull(t.when)},
            {u"deadline"_qs, textOrNull(t.deadline)},
            {u"evening"_qs, flag(t.evening)},
            {u"someday"_qs, flag(t.someday)},
            {u"importance"_qs, textOrNull(t.importance)},
            {u"urgency"_qs, textOrNull(t.urgency)},
            {u"inToday"_qs, flag(t.inToday)},
            {u"completedAt"_qs, textOrNull(t.completedAt)},
            {u"order"_qs, integer(t.order)},
            {u"createdAt"_qs, textOrNull(t.createdAt)},
            {u"tags"_qs, tagList(t.tags)},
            {u"checklist"_qs, checklistList(t.checklist)}};
}

JSONValue::Object categoryFields(const FinanceCategory &c)
{
    return {{u"id"_qs, text(c.id)},
            {u"name"_qs, text(c.name)},
            {u"type"_qs, text(c.type)},
            {u"icon"_qs, textOrNull(c.icon)},
            {u"color"_qs, textOrNull(c.color)},
            {u"order"_qs, integerOrNull(c.order)},
            {u"createdAt"_qs, textOrNull(c.createdAt)}};
}

JSONValue::Object accountFields(const Account &a)
{
    return {{u"id"_qs, text(a.id)},
            {u"name"_qs, text(a.name)},
            {u"type"_qs, text(a.type)},
            {u"icon"_qs, textOrNull(a.icon)},
            {u"color"_qs, textOrNull(a.color)},
            {u"balance"_qs, number(a.balance)},
            {u"order"_qs, integerOrNull(a.order)},
            {u"createdAt"_qs, textOrNull(a.createdAt)}};
}

JSONValue::Object transactionFields(const LedgerTransaction &t)
{
    return {{u"id"_qs, text(t.id)},
            {u"date"_qs, text(t.date)},
            {u"amount"_qs, number(t.amount)},
            {u"type"_qs, text(t.type)},
            {u"categoryId"_qs, textOrNull(t.categoryId)},
            {u"accountId"_qs, textOrNull(t.accountId)},
            {u"note"_qs, textOrNull(t.note)},
            {u"createdAt"_qs, textOrNull(t.createdAt)}};
}

JSONValue::Object budgetFields(const Budget &b)
{
    return {{u"id"_qs, text(b.id)},
            {u"categoryId"_qs, textOrNull(b.categoryId)},
            {u"amount"_qs, number(b.amount)},
            {u"year"_qs, integer(b.year)},
            {u"month"_qs, integer(b.month)}};
}

} // namespace

JSONValue taskCreateBody(const TodoTask &task)
{
    JSONValue::Object body{{u"id"_qs, text(task.id)},
                           {u"title"_qs, text(task.title)},
                           {u"notes"_qs, text(task.notes)},
                           {u"importance"_qs, textOrNull(task.importance)},
                           {u"urgency"_qs, textOrNull(task.urgency)},
                           {u"tags"_qs, tagList(task.tags)}};
    insertIfPresent(body, u"projectId"_qs, task.projectId);
    insertIfPresent(body, u"when"_qs, task.when);
    insertIfPresent(body, u"deadline"_qs, task.deadline);
    if (task.evening)
        body.insert(u"evening"_qs, flag(true));
    if (task.someday)
        body.insert(u"someday"_qs, flag(true));
    if (task.inToday)
        body.insert(u"inToday"_qs, flag(true));
    if (!task.checklist.isEmpty())
        body.insert(u"checklist"_qs, checklistList(task.checklist));
    return JSONValue(std::move(body));
}

bool createCarries(const QString &collection, const QString &key)
{
    // The keys taskCreateBody() and transactionCreateBody() can send.
    static const QSet<QString> taskKeys{u"title"_qs,   u"notes"_qs,     u"importance"_qs, u"urgency"_qs,
                                        u"tags"_qs,    u"projectId"_qs, u"when"_qs,       u"deadline"_qs,
                                        u"evening"_qs, u"someday"_qs,   u"inToday"_qs,    u"checklist"_qs};
    static const QSet<QString> transactionKeys{u"date"_qs,       u"amount"_qs,    u"type"_qs,
                                               u"categoryId"_qs, u"accountId"_qs, u"note"_qs};
    if (collection == u"/api/tasks")
        return taskKeys.contains(key);
    if (collection == u"/api/finance/transactions")
        return transactionKeys.contains(key);
    return false;
}

JSONValue areaCreateBody(const Area &area)
{
    return JSONValue(JSONValue::Object{
        {u"id"_qs, text(area.id)}, {u"name"_qs, text(area.name)}, {u"color"_qs, textOrNull(area.color)}});
}

JSONValue projectCreateBody(const Project &project)
{
    JSONValue::Object body{{u"id"_qs, text(project.id)},
                           {u"name"_qs, text(project.name)},
                           {u"kind"_qs, textOrNull(project.kind)},
                           {u"color"_qs, textOrNull(project.color)}};
    insertIfPresent(body, u"areaId"_qs, project.areaId);
    return JSONValue(std::move(body));
}

JSONValue transactionCreateBody(const LedgerTransaction &transaction)
{
    JSONValue::Object body{{u"id"_qs, text(transaction.id)},
                           {u"date"_qs, text(transaction.date)},
                           {u"amount"_qs, number(transaction.amount)},
                           {u"type"_qs, text(transaction.type)}};
    insertIfPresent(body, u"categoryId"_qs, transaction.categoryId);
    insertIfPresent(body, u"accountId"_qs, transaction.accountId);
    insertIfPresent(body, u"note"_qs, transaction.note);
    return JSONValue(std::move(body));
}

JSONValue categoryCreateBody(const FinanceCategory &category)
{
    JSONValue::Object body{
        {u"id"_qs, text(category.id)}, {u"name"_qs, text(category.name)}, {u"type"_qs, text(category.type)}};
    insertIfPresent(body, u"icon"_qs, category.icon);
    insertIfPresent(body, u"color"_qs, category.color);
    return JSONValue(std::move(body));
}

JSONValue accountCreateBody(const Account &account)
{
    JSONValue::Object body{{u"id"_qs, text(account.id)},
                           {u"name"_qs, text(account.name)},
                           {u"type"_qs, text(account.type)},
                           {u"balance"_qs, number(account.balance)}};
    insertIfPresent(body, u"icon"_qs, account.icon);
    insertIfPresent(body, u"color"_qs, account.color);
    return JSONValue(std::move(body));
}

JSONValue wholeDocumentBody(const LumoraData &data)
{
    return JSONValue(JSONValue::Object{
        {u"version"_qs, text(data.version.value_or(u"0.3.0"_qs))},
        {u"areas"_qs, recordList(data.areas, areaFields)},
        {u"projects"_qs, recordList(data.projects, projectFields)},
        {u"tasks"_qs, recordList(data.tasks, taskFields)},
        {u"categories"_qs, recordList(data.categories, categoryFields)},
        {u"accounts"_qs, recordList(data.accounts, accountFields)},
        {u"transactions"_qs, recordList(data.transactions, transactionFields)},
        {u"budgets"_qs, recordList(data.budgets, budgetFields)},
    });
}

QString recordPath(const QString &collection, const QString &id)
{
    return collection + u'/' + APIClient::pathSegment(id);
}

} // namespace lumora
