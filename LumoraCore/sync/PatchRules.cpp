/*
 * Applies a patch's JSON object to the local copy of a record. Each public function passes its
 * record and key table to applyPatch, which looks up the patchable keys and lets take or
 * takeOrClear write the value, chosen by the field's rule and type. Keys the table does not list,
 * or marks as Kept, have no effect. Fields are handled one by one, so a mistyped value does not
 * stop the others, and nothing is reported.
 */
#include "sync/PatchRules.h"

#include "model/LedgerRecordFields.h"
#include "model/TodoRecordFields.h"

#include <algorithm>

namespace lumora {

namespace {

// A value of the field's kind replaces it; anything else leaves it.
void take(QString &field, const JSONValue &value)
{
    if (std::optional<QString> text = value.toString())
        field = std::move(*text);
}

// A text sets the field; null clears it; any other kind leaves it.
void take(std::optional<QString> &field, const JSONValue &value)
{
    if (std::optional<QString> text = value.toString())
        field = std::move(text);
    else if (value.isNull())
        field.reset();
}

// A flag has no absent state, so null leaves it as it was instead of clearing it.
void take(bool &field, const JSONValue &value)
{
    if (const std::optional<bool> flag = value.toBool())
        field = *flag;
}

void take(double &field, const JSONValue &value)
{
    if (const std::optional<double> number = value.toNumber())
        field = *number;
}

// A list of texts only; a list holding anything else leaves the tags.
void take(QList<QString> &tags, const JSONValue &value)
{
    const JSONValue::Array *items = value.array();
    // The whole list is tested before the field changes: ["a", 5] keeps the old tags, while []
    // passes and empties them. The loop below relies on this test when it dereferences each text.
    if (!items || !std::all_of(items->cbegin(), items->cend(), [](const JSONValue &v) { return v.toString(); }))
        return;
    QList<QString> texts;
    texts.reserve(items->size());
    for (const JSONValue &item : *items)
        texts.append(*item.toString());
    tags = std::move(texts);
}

// Every element must be an object; an object without a text "id" and "title" is skipped.
void take(QList<ChecklistItem> &checklist, const JSONValue &value)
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
        // A missing or mistyped "completed" makes the item open. A list whose objects were all
        // skipped still replaces the checklist, leaving it empty.
        result.append({std::move(*id), std::move(*title), fields.value(u"completed"_qs).toBool().value_or(false)});
    }
    checklist = std::move(result);
}

// A text sets the field; anything else, null included, clears it.
void takeOrClear(std::optional<QString> &field, const JSONValue &value)
{
    field = value.toString();
}

// The table is a template argument so that each field's rule is known at compile time. if
// constexpr then drops the calls for Kept fields, which may have a type no take overload accepts,
// such as the qint64 order.
template <const auto &fields, typename Record> void applyPatch(Record &record, const JSONValue::Object &patch)
{
    const auto &keys = fieldKeys<fields>();
    forEachField<fields>([&](auto index) {
        constexpr const auto &field = std::get<index>(fields);
        if constexpr (field.onPatch != OnPatch::Kept) {
            const auto found = patch.constFind(keys[index]);
            // A missing key differs from a null one: a task patch without "deadline" keeps the
            // deadline, one with null clears it. The return leaves only the lambda, and the walk
            // goes on with the next field.
            if (found == patch.cend())
                return;
            if constexpr (field.onPatch == OnPatch::TakenOrCleared)
                takeOrClear(record.*(field.member), *found);
            else
                take(record.*(field.member), *found);
        }
    });
}

} // namespace

void applyTaskPatch(TodoTask &task, const JSONValue::Object &patch)
{
    applyPatch<taskFields>(task, patch);
}

void applyAreaPatch(Area &area, const JSONValue::Object &patch)
{
    applyPatch<areaFields>(area, patch);
}

void applyProjectPatch(Project &project, const JSONValue::Object &patch)
{
    applyPatch<projectFields>(project, patch);
}

void applyTransactionPatch(LedgerTransaction &transaction, const JSONValue::Object &patch)
{
    applyPatch<transactionFields>(transaction, patch);
}

void applyCategoryPatch(FinanceCategory &category, const JSONValue::Object &patch)
{
    applyPatch<categoryFields>(category, patch);
}

void applyAccountPatch(Account &account, const JSONValue::Object &patch)
{
    applyPatch<accountFields>(account, patch);
}

} // namespace lumora
