#include "sync/PatchRules.h"

#include <algorithm>

namespace lumora {

namespace {

// Calls `apply` with the patch's value under `key`, when the patch holds the key.
template <typename Apply> void withKey(const JSONValue::Object &patch, const QString &key, Apply apply)
{
    const auto found = patch.constFind(key);
    if (found != patch.cend())
        apply(*found);
}

// A text replaces the field; anything else leaves it.
void takeText(QString &field, const JSONValue &value)
{
    if (std::optional<QString> text = value.toString())
        field = std::move(*text);
}

// A text sets the field; null clears it; any other kind leaves it.
void takeTextOrNull(std::optional<QString> &field, const JSONValue &value)
{
    if (std::optional<QString> text = value.toString())
        field = std::move(text);
    else if (value.isNull())
        field.reset();
}

// A text sets the field; anything else, null included, clears it.
void takeTextOrClear(std::optional<QString> &field, const JSONValue &value)
{
    field = value.toString();
}

void takeBool(bool &field, const JSONValue &value)
{
    if (const std::optional<bool> flag = value.toBool())
        field = *flag;
}

void takeNumber(double &field, const JSONValue &value)
{
    if (const std::optional<double> number = value.toNumber())
        field = *number;
}

void takeTags(QList<QString> &tags, const JSONValue &value)
{
    const JSONValue::Array *items = value.array();
    if (!items || !std::all_of(items->cbegin(), items->cend(), [](const JSONValue &v) { return v.toString(); }))
        return;
    QList<QString> texts;
    texts.reserve(items->size());
    for (const JSONValue &item : *items)
        texts.append(*item.toString());
    tags = std::move(texts);
}

// Every element must be an object; an object without a text "id" and "title" is skipped.
void takeChecklist(QList<ChecklistItem> &checklist, const JSONValue &value)
{
    const JSONValue::Array *items = value.array();
    if (!items || !std::all_of(items->cbegin(), items->cend(), [](const JSONValue &v) { return v.object(); }))
        return;
    QList<ChecklistItem> result;
    for (const JSONValue &item : *items) {
        const JSONValue::Object &fields = *item.object();
        std::optional<QString> id = fields.value(u"id"_qs).toString();
        std::optional<QString> title = fields.value(u"title"_qs).toString();
        if (!id || !title)
            continue;
        result.append({std::move(*id), std::move(*title), fields.value(u"completed"_qs).toBool().value_or(false)});
    }
    checklist = std::move(result);
}

} // namespace

void applyTaskPatch(TodoTask &task, const JSONValue::Object &patch)
{
    withKey(patch, u"title"_qs, [&](const JSONValue &v) { takeText(task.title, v); });
    withKey(patch, u"notes"_qs, [&](const JSONValue &v) { takeText(task.notes, v); });
    withKey(patch, u"when"_qs, [&](const JSONValue &v) { takeTextOrClear(task.when, v); });
    withKey(patch, u"deadline"_qs, [&](const JSONValue &v) { takeTextOrClear(task.deadline, v); });
    withKey(patch, u"importance"_qs, [&](const JSONValue &v) { takeTextOrClear(task.importance, v); });
    withKey(patch, u"urgency"_qs, [&](const JSONValue &v) { takeTextOrClear(task.urgency, v); });
    withKey(patch, u"completedAt"_qs, [&](const JSONValue &v) { takeTextOrClear(task.completedAt, v); });
    withKey(patch, u"projectId"_qs, [&](const JSONValue &v) { takeTextOrClear(task.projectId, v); });
    withKey(patch, u"evening"_qs, [&](const JSONValue &v) { takeBool(task.evening, v); });
    withKey(patch, u"someday"_qs, [&](const JSONValue &v) { takeBool(task.someday, v); });
    withKey(patch, u"inToday"_qs, [&](const JSONValue &v) { takeBool(task.inToday, v); });
    withKey(patch, u"tags"_qs, [&](const JSONValue &v) { takeTags(task.tags, v); });
    withKey(patch, u"checklist"_qs, [&](const JSONValue &v) { takeChecklist(task.checklist, v); });
}

void applyAreaPatch(Area &area, const JSONValue::Object &patch)
{
    withKey(patch, u"name"_qs, [&](const JSONValue &v) { takeText(area.name, v); });
    withKey(patch, u"color"_qs, [&](const JSONValue &v) { takeTextOrNull(area.color, v); });
    withKey(patch, u"archived"_qs, [&](const JSONValue &v) { takeBool(area.archived, v); });
}

void applyProjectPatch(Project &project, const JSONValue::Object &patch)
{
    withKey(patch, u"name"_qs, [&](const JSONValue &v) { takeText(project.name, v); });
    withKey(patch, u"kind"_qs, [&](const JSONValue &v) { takeTextOrNull(project.kind, v); });
    withKey(patch, u"color"_qs, [&](const JSONValue &v) { takeTextOrNull(project.color, v); });
    withKey(patch, u"notes"_qs, [&](const JSONValue &v) { takeTextOrNull(project.notes, v); });
    withKey(patch, u"areaId"_qs, [&](const JSONValue &v) { takeTextOrClear(project.areaId, v); });
    withKey(patch, u"archived"_qs, [&](const JSONValue &v) { takeBool(project.archived, v); });
}

void applyTransactionPatch(LedgerTransaction &transaction, const JSONValue::Object &patch)
{
    withKey(patch, u"date"_qs, [&](const JSONValue &v) { takeText(transaction.date, v); });
    withKey(patch, u"type"_qs, [&](const JSONValue &v) { takeText(transaction.type, v); });
    withKey(patch, u"amount"_qs, [&](const JSONValue &v) { takeNumber(transaction.amount, v); });
    withKey(patch, u"categoryId"_qs, [&](const JSONValue &v) { takeTextOrClear(transaction.categoryId, v); });
    withKey(patch, u"accountId"_qs, [&](const JSONValue &v) { takeTextOrClear(transaction.accountId, v); });
    withKey(patch, u"note"_qs, [&](const JSONValue &v) { takeTextOrClear(transaction.note, v); });
}

void applyCategoryPatch(FinanceCategory &category, const JSONValue::Object &patch)
{
    withKey(patch, u"name"_qs, [&](const JSONValue &v) { takeText(category.name, v); });
    withKey(patch, u"type"_qs, [&](const JSONValue &v) { takeText(category.type, v); });
    withKey(patch, u"icon"_qs, [&](const JSONValue &v) { takeTextOrNull(category.icon, v); });
    withKey(patch, u"color"_qs, [&](const JSONValue &v) { takeTextOrNull(category.color, v); });
}

void applyAccountPatch(Account &account, const JSONValue::Object &patch)
{
    withKey(patch, u"name"_qs, [&](const JSONValue &v) { takeText(account.name, v); });
    withKey(patch, u"type"_qs, [&](const JSONValue &v) { takeText(account.type, v); });
    withKey(patch, u"icon"_qs, [&](const JSONValue &v) { takeTextOrNull(account.icon, v); });
    withKey(patch, u"color"_qs, [&](const JSONValue &v) { takeTextOrNull(account.color, v); });
    withKey(patch, u"balance"_qs, [&](const JSONValue &v) { takeNumber(account.balance, v); });
}

} // namespace lumora
