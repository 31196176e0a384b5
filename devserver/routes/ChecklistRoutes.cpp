/*
 * Serves the checklist API: lists, templates, their entries, reordering and a Markdown export. A
 * request passes through withPresets, which makes sure the presets are stored, then through
 * listOf, changeableListOf or itemOf, which yield either the record or a ready refusal that the
 * handler returns as it is. Handlers then work on the two shared collections and send lists out
 * through listAnswer, which adds counts worked out from the entries at that moment. Checklists and
 * templates differ by a flag alone, so copyList turns either into the other.
 */
#include "Router.h"
#include "Store.h"
#include "routes/ChecklistPresets.h"
#include "routes/Collection.h"
#include "routes/RecordRoutes.h"
#include "routes/RouteValues.h"
#include "routes/Routes.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace lumora::devserver {

namespace {

const QStringList priorities{u"essential"_qs, u"important"_qs, u"normal"_qs, u"optional"_qs};

// Describes the fields taken from a request body. The handlers set "id" and "created_at"
// themselves, and "preset" comes from ensureChecklistPresets.
RecordSchema listSchema()
{
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"is_template"_qs, FieldKind::NumericFlag, 0}, // a template of the user's own
        {u"scenario"_qs, FieldKind::OptionalText},
        {u"destination"_qs, FieldKind::OptionalText},
        {u"start_date"_qs, FieldKind::Day},
        {u"end_date"_qs, FieldKind::Day},
        {u"notes"_qs, FieldKind::OptionalText},
    };
}

// The keys "checked", "na", "sort_order" and "list_id" are left out because the handlers manage
// them; a client changes the first two through "status", which applyStatus translates.
RecordSchema itemSchema()
{
    return {
        {u"content"_qs, FieldKind::Text, {}, true},
        {u"priority"_qs, FieldKind::Text, u"normal"_qs},
        {u"category"_qs, FieldKind::OptionalText},
        {u"quantity"_qs, FieldKind::OptionalText}, // free text such as "2 件"
        {u"notes"_qs, FieldKind::OptionalText},
        {u"emoji"_qs, FieldKind::OptionalText},
        {u"photo"_qs, FieldKind::OptionalText}, // a JPEG data URL
    };
}

// An entry keeps a known priority and, as its photo, only an image carried inside the record.
QString refusalOfItem(const QJsonObject &item)
{
    // The comparison is exact. A missing priority reads as an empty string and is refused as well,
    // so a record has to have its default filled in before it gets here.
    if (!priorities.contains(item.value(u"priority").toString()))
        return u"未知的优先级：%1"_qs.arg(item.value(u"priority").toString());
    // An entry without a photo passes. One whose "photo" is present but not a string, such as
    // null, reads as empty text and is refused.
    if (item.contains(u"photo") && !item.value(u"photo").toString().startsWith(u"data:image/"))
        return u"照片必须是 data:image/ 开头的数据地址"_qs;
    // An empty string means the entry is accepted; callers test for that.
    return {};
}

bool isPreset(const QJsonObject &list)
{
    // A user's list has no "preset" key, which reads as 0 and so counts as not a preset.
    return list.value(u"preset").toInteger() == 1;
}

bool isTemplate(const QJsonObject &list)
{
    // True for the presets too, since they are stored with both flags set to 1.
    return list.value(u"is_template").toInteger() == 1;
}

// The list's entries in their order.
QJsonArray itemsOf(Store &store, qint64 listId)
{
    // Goes through the entries of all lists, since one collection holds them together. An entry
    // without a sort_order would read as 0 and come ahead of those numbered from 1.
    QJsonArray items;
    for (const QJsonValue &item : Collection(store, checklistItemsName).records()) {
        if (item.toObject().value(u"list_id").toInteger() == listId)
            items.append(item);
    }
    return sortedRecords(items, [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"sort_order").toInteger() < b.value(u"sort_order").toInteger();
    });
}

// A list as the server answers it: with its counts, and without what only the server needs.
QJsonObject listAnswer(Store &store, QJsonObject list)
{
    // The list arrives by value, so the keys removed and added here change the answer and not the
    // caller's record. Counts are worked out afresh for each answer and don't have to be kept up
    // to date when entries change.
    const QJsonArray items = itemsOf(store, list.value(u"id").toInteger());
    const qint64 done = std::count_if(items.begin(), items.end(), [](const QJsonValue &item) {
        return item.toObject().value(u"checked").toInteger() == 1;
    });
    list.remove(u"preset"_qs);
    list.remove(u"created_at"_qs);
    list.insert(u"total_items"_qs, qint64(items.size()));
    list.insert(u"done_items"_qs, done);
    // Entries marked "na" stay in the total without counting as done: with three ticked and one
    // "na" the progress is 75. Rounding goes to the nearest whole number, so 2 of 3 gives 67. An
    // empty list is set to 0 to avoid dividing by zero.
    list.insert(u"progress"_qs, items.isEmpty() ? 0 : qint64(std::lround(100.0 * double(done) / double(items.size()))));
    return list;
}

// The list named by the ":id" segment, or the answer that refuses the request.
std::variant<QJsonObject, Response> listOf(const RouteRequest &request, Store &store, const QString &param = u"id"_qs)
{
    // Without a usable number the lookup is skipped, and the answer is the same "not found" as for
    // an id that no list has. The parameter name can be changed because listFromTemplate calls its
    // segment "templateId".
    const std::optional<qint64> id = integerParam(request, param);
    std::optional<QJsonObject> list = id ? Collection(store, checklistListsName).find(*id) : std::nullopt;
    if (!list)
        return notFound(u"清单"_qs, request.param(param));
    return *list;
}

// As listOf, for a request that changes the list: the presets stay as every server ships them.
std::variant<QJsonObject, Response> changeableListOf(const RouteRequest &request, Store &store)
{
    // A "not found" from listOf passes through untouched; a preset that was found becomes a 403.
    // Handlers that merely read or copy a list call listOf directly, so presets can still be
    // shown, exported and used as a source.
    std::variant<QJsonObject, Response> list = listOf(request, store);
    if (const QJsonObject *found = std::get_if<QJsonObject>(&list); found && isPreset(*found))
        return Response::error(403, u"预置模板不能修改"_qs);
    return list;
}

// A copy of the list with all its entries, every entry unticked: how a checklist is made from a template
// and a template from a checklist.
QJsonObject copyList(Store &store, const QJsonObject &source, QJsonObject copy)
{
    // The new list's own fields come from "copy" alone; "source" is used just for its id, to find
    // the entries. Neither caller puts "preset" into "copy", so a list made from a preset can be
    // changed.
    Collection lists(store, checklistListsName);
    Collection items(store, checklistItemsName);
    const qint64 id = lists.nextIntegerId();
    copy.insert(u"id"_qs, id);
    copy.insert(u"created_at"_qs, nowSeconds());
    lists.append(copy);
    // itemsOf returns an array of its own, so appending to the collection inside the loop doesn't
    // disturb the iteration.
    for (const QJsonValue &value : itemsOf(store, source.value(u"id").toInteger())) {
        // Starts from the whole entry, so content, category, priority, quantity, notes and
        // sort_order carry over; the lines below replace or drop what belongs to the old list.
        QJsonObject item = value.toObject();
        item.insert(u"id"_qs, items.nextIntegerId());
        item.insert(u"list_id"_qs, id);
        item.insert(u"checked"_qs, 0);
        item.insert(u"na"_qs, 0);
        // The time of ticking has no meaning on an entry that is unticked again, and the photo
        // stays with the original entry.
        item.remove(u"checked_at"_qs);
        item.remove(u"photo"_qs);
        items.append(item);
    }
    return copy;
}

// "template" lists the templates, "list" the checklists, anything else both.
Response listLists(const RouteRequest &request, Store &store)
{
    const QString type = request.http.queryValue(u"type"_qs);
    QJsonArray answer;
    for (const QJsonValue &value : Collection(store, checklistListsName).records()) {
        const QJsonObject list = value.toObject();
        // Presets count as templates here, so they show up under "template" and are skipped under
        // "list".
        if ((type == u"template" && !isTemplate(list)) || (type == u"list" && isTemplate(list)))
            continue;
        answer.append(listAnswer(store, list));
    }
    return Response::json(answer);
}

Response showList(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> list = listOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&list))
        return *refusal;
    const QJsonObject &found = std::get<QJsonObject>(list);
    // The entries go out as stored, in sort_order, while the list itself is passed through
    // listAnswer.
    return Response::json(QJsonObject{{u"list"_qs, listAnswer(store, found)},
                                      {u"items"_qs, itemsOf(store, found.value(u"id").toInteger())}});
}

Response createList(const RouteRequest &request, Store &store)
{
    Collection lists(store, checklistListsName);
    // Drawn up front so that the callback can stamp it on the record and the lookup below can find
    // that record again.
    const qint64 id = lists.nextIntegerId();
    const Response answer = createRecord(request, lists, listSchema(), [id](QJsonObject &list) {
        list.insert(u"id"_qs, id);
        list.insert(u"created_at"_qs, nowSeconds());
        // An empty string tells createRecord that there is no objection.
        return QString();
    });
    // On success the plain record is replaced by one with counts; a refusal is passed on
    // unchanged. Reading the result of find without a test relies on status 201 meaning that the
    // record was stored.
    return answer.status == 201 ? Response::json(listAnswer(store, *lists.find(id)), 201) : answer;
}

Response listFromTemplate(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = listOf(request, store, u"templateId"_qs);
    const QJsonObject *source = std::get_if<QJsonObject>(&found);
    // An unknown id and the id of an ordinary checklist get the same answer. The refusal from
    // listOf is not reused because it speaks of a list, not of a template.
    if (!source || !isTemplate(*source))
        return notFound(u"模板"_qs, request.param(u"templateId"_qs));
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    // Without a name of its own the list is named after its template.
    QJsonObject wanted = *body;
    // A name made of spaces, or one that is not a string, counts as missing. This has to happen
    // before recordFromBody checks the body.
    if (wanted.value(u"name").toString().trimmed().isEmpty())
        wanted.insert(u"name"_qs, source->value(u"name"));
    QString refusal;
    std::optional<QJsonObject> list = recordFromBody(listSchema(), wanted, &refusal);
    if (!list)
        return Response::error(400, refusal);
    // Set after the body has been read, so a body with "is_template": 1 still produces a
    // checklist.
    list->insert(u"is_template"_qs, 0);
    list->insert(u"source_template_id"_qs, source->value(u"id"));
    // The template's scenario wins over one in the body; if the template has none, the body's
    // value stays. Notes are not taken from the template.
    if (const QJsonValue scenario = source->value(u"scenario"); scenario.isString())
        list->insert(u"scenario"_qs, scenario);
    // The counts are taken after the copy is stored, so they cover the new entries: from the first
    // preset, total_items is 9 and done_items is 0.
    QJsonObject answer = listAnswer(store, copyList(store, *source, *list));
    // The same number is given under both "id" and "listId".
    answer.insert(u"listId"_qs, answer.value(u"id"));
    return Response::json(answer, 201);
}

Response saveAsTemplate(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = listOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    const QJsonObject &source = std::get<QJsonObject>(found);
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    QString name = body->value(u"name").toString().trimmed();
    // A list called "周末露营" becomes the template "周末露营模板".
    if (name.isEmpty())
        name = source.value(u"name").toString() + u"模板";
    // Built from nothing instead of from the source, so the destination and dates of one trip, and
    // a "preset" flag, don't reach the template.
    QJsonObject copy{{u"name"_qs, name}, {u"is_template"_qs, 1}};
    for (const QString &key : {u"scenario"_qs, u"notes"_qs}) {
        // Without this test a missing key would be written into the copy as a null value.
        if (source.contains(key))
            copy.insert(key, source.value(key));
    }
    return Response::json(listAnswer(store, copyList(store, source, copy)), 201);
}

Response updateList(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = changeableListOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    Collection lists(store, checklistListsName);
    const QJsonValue id = std::get<QJsonObject>(found).value(u"id");
    const Response answer = updateRecord(request, lists, listSchema(), id, u"清单"_qs);
    // The list is read again after the update because "found" still holds the old values.
    return answer.status == 200 ? Response::json(listAnswer(store, *lists.find(id))) : answer;
}

Response deleteList(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = changeableListOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    // Copied out of the record first, as both removals need it.
    const QJsonValue id = std::get<QJsonObject>(found).value(u"id");
    Collection lists(store, checklistListsName);
    lists.remove(id);
    // Entries refer to their list just by list_id, so they have to be removed separately or they
    // would stay behind in the shared collection. Checklists made from a deleted template are not
    // affected: copyList gave them entries of their own.
    Collection(store, checklistItemsName).removeIf([&id](const QJsonObject &item) {
        return sameId(item.value(u"list_id"), id);
    });
    return Response::bytes({}, {}, 204);
}

Response addItem(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = changeableListOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    const qint64 listId = std::get<QJsonObject>(found).value(u"id").toInteger();
    Collection items(store, checklistItemsName);
    return createRecord(request, items, itemSchema(), [&](QJsonObject &item) {
        // Checked before the server's own keys are added; a text returned from here is the reason
        // for refusing the entry.
        if (const QString refusal = refusalOfItem(item); !refusal.isEmpty())
            return refusal;
        const QJsonArray existing = itemsOf(store, listId);
        item.insert(u"id"_qs, items.nextIntegerId());
        item.insert(u"list_id"_qs, listId);
        // The new entry goes to the end, one above the highest number in use. Counting the entries
        // would not do: after a deletion has left 1, 2 and 4, the count would give 4 again, while
        // this gives 5.
        item.insert(u"sort_order"_qs,
                    existing.isEmpty() ? 1 : existing.last().toObject().value(u"sort_order").toInteger() + 1);
        item.insert(u"checked"_qs, 0);
        item.insert(u"na"_qs, 0);
        return QString();
    });
}

// The entry of the list named by the path, or the answer that refuses the request.
std::variant<QJsonObject, Response> itemOf(const RouteRequest &request, Store &store)
{
    // Used by the handlers that change or delete an entry, so a preset's entry is refused with 403
    // before the entry's id is looked at.
    const std::variant<QJsonObject, Response> list = changeableListOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&list))
        return *refusal;
    const std::optional<qint64> itemId = integerParam(request, u"itemId"_qs);
    std::optional<QJsonObject> item = itemId ? Collection(store, checklistItemsName).find(*itemId) : std::nullopt;
    // Ids are looked up across all lists, so the owner has to be compared too: entry 12 of list 3,
    // asked for under list 4, is "not found".
    if (!item || !sameId(item->value(u"list_id"), std::get<QJsonObject>(list).value(u"id")))
        return notFound(u"清单项"_qs, request.param(u"itemId"_qs));
    return *item;
}

// A status turns into the two flags; ticking an entry notes when.
QString applyStatus(QJsonObject &item, const QJsonValue &status)
{
    // A body without "status" leaves both flags as they are. A null status is not the same as a
    // missing one: it reads as empty text and is refused below.
    if (status.isUndefined())
        return {};
    const QString text = status.toString();
    if (text != u"unchecked" && text != u"checked" && text != u"na")
        return u"未知的状态：%1"_qs.arg(text);
    // Both flags are written each time, so "checked" and "na" can't both be 1 afterwards.
    item.insert(u"checked"_qs, text == u"checked" ? 1 : 0);
    item.insert(u"na"_qs, text == u"na" ? 1 : 0);
    // Ticking an entry that is already ticked renews its time; the other two states drop it, so
    // checked_at exists just while the entry is ticked.
    if (text == u"checked")
        item.insert(u"checked_at"_qs, nowSeconds());
    else
        item.remove(u"checked_at"_qs);
    return {};
}

Response updateItem(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = itemOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    // Read here as well as by updateRecord because "status" is not a field of itemSchema and would
    // not show up in the record handed to the callback.
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    Collection items(store, checklistItemsName);
    return updateRecord(request, items, itemSchema(), std::get<QJsonObject>(found).value(u"id"), u"清单项"_qs,
                        [&body](QJsonObject &item) {
                            // The entry is checked before the status is applied, so an unknown
                            // priority is reported ahead of an unknown status.
                            if (const QString refusal = refusalOfItem(item); !refusal.isEmpty())
                                return refusal;
                            return applyStatus(item, body->value(u"status"));
                        });
}

Response deleteItem(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = itemOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    Collection items(store, checklistItemsName);
    // The other entries are not renumbered. A gap in sort_order does no harm, since the numbers
    // are used for comparing and addItem continues from the last one.
    return deleteRecord(items, std::get<QJsonObject>(found).value(u"id"), u"清单项"_qs);
}

// The items' order becomes the entries' order, and each entry takes the category it is given.
Response reorderItems(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = changeableListOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body || !body->value(u"items").isArray())
        return Response::error(400, u"“items”必须是数组"_qs);
    const QJsonValue listId = std::get<QJsonObject>(found).value(u"id");
    // Maps an entry's id to its new position and the category sent with it. If an id appears twice
    // the later place wins: for 7, 8, 7 entry 8 gets position 2 and entry 7 gets 3.
    QHash<qint64, std::pair<qint64, QJsonValue>> placed;
    qint64 order = 0;
    for (const QJsonValue &value : body->value(u"items").toArray()) {
        const QJsonObject item = value.toObject();
        // An element that is not an object reads as an empty one and fails here too. The whole
        // body is checked before anything is stored, so a refused request changes nothing.
        if (!item.value(u"id").isDouble())
            return Response::error(400, u"每一项都必须有数字“id”"_qs);
        placed.insert(item.value(u"id").toInteger(), {++order, item.value(u"category")});
    }
    Collection items(store, checklistItemsName);
    QJsonArray reordered;
    // setRecords replaces the whole collection, so entries of other lists have to be carried along
    // unchanged or they would be lost. Ids in the body that belong to another list are ignored,
    // and entries of this list that the body leaves out keep their old sort_order.
    for (const QJsonValue &value : items.records()) {
        QJsonObject item = value.toObject();
        const auto place = placed.constFind(item.value(u"id").toInteger());
        if (sameId(item.value(u"list_id"), listId) && place != placed.cend()) {
            item.insert(u"sort_order"_qs, place->first);
            // Three cases: a non-empty string becomes the category; an empty string, null or other
            // non-string value removes it; a missing key leaves the category alone.
            if (place->second.isString() && !place->second.toString().isEmpty())
                item.insert(u"category"_qs, place->second);
            else if (!place->second.isUndefined())
                item.remove(u"category"_qs);
        }
        reordered.append(item);
    }
    items.setRecords(reordered);
    return Response::json(QJsonObject{{u"ok"_qs, true}});
}

// The list as Markdown: a heading, the trip, then one section per category in the entries' order.
Response exportList(const RouteRequest &request, Store &store)
{
    const std::variant<QJsonObject, Response> found = listOf(request, store);
    if (const Response *refusal = std::get_if<Response>(&found))
        return *refusal;
    // A request without a format is refused too, since it reads as empty text.
    if (const QString format = request.http.queryValue(u"format"_qs); format != u"md")
        return Response::error(400, u"不支持的导出格式：%1"_qs.arg(format));
    const QJsonObject &list = std::get<QJsonObject>(found);
    QString text = u"# " + list.value(u"name").toString() + u'\n';
    if (const QString destination = list.value(u"destination").toString(); !destination.isEmpty())
        text += u"\n目的地：" + destination + u'\n';
    // One date is enough for the line; the missing one leaves its side of the arrow blank.
    if (list.contains(u"start_date") || list.contains(u"end_date"))
        text +=
            u"\n日期：" + list.value(u"start_date").toString() + u" → " + list.value(u"end_date").toString() + u'\n';
    // Keeps the categories in the order they first appear, because a QHash has no order of its
    // own.
    QStringList categories;
    QHash<QString, QStringList> lines;
    for (const QJsonValue &value : itemsOf(store, list.value(u"id").toInteger())) {
        const QJsonObject item = value.toObject();
        // An entry with no category is put under "其他".
        const QString category = item.value(u"category").toString(u"其他"_qs);
        if (!categories.contains(category))
            categories.append(category);
        // "na" is tested first, so it would take precedence if both flags were set.
        const QString mark = item.value(u"na").toInteger() == 1        ? u"[-]"_qs
                             : item.value(u"checked").toInteger() == 1 ? u"[x]"_qs
                                                                       : u"[ ]"_qs;
        QString line = u"- " + mark + u' ' + item.value(u"content").toString();
        // A shirt with a quantity comes out as "- [ ] 衬衫（2 件）".
        if (const QString quantity = item.value(u"quantity").toString(); !quantity.isEmpty())
            line += u"（" + quantity + u"）";
        lines[category].append(line);
    }
    // Entries of one category are gathered even when others lie between them: for entries in
    // categories A, B, A the text has A with two lines, then B with one.
    for (const QString &category : categories)
        text += u"\n## " + category + u'\n' + lines.value(category).join(u'\n') + u'\n';
    return Response::bytes(text.toUtf8(), "text/markdown; charset=utf-8");
}

// The item categories the app offers, with their colours.
Response listCategories(const RouteRequest &, Store &)
{
    // These are offers, not a limit: refusalOfItem doesn't check the category, so an entry may
    // carry one that is not listed here.
    static const QList<std::pair<QString, QString>> categories{
        {u"证件"_qs, u"#7B96B5"_qs}, {u"资金"_qs, u"#E89B3F"_qs}, {u"电子"_qs, u"#5A9B6E"_qs},
        {u"洗漱"_qs, u"#6EC5C9"_qs}, {u"衣物"_qs, u"#CBBFD9"_qs}, {u"药品"_qs, u"#B66B5F"_qs},
        {u"工作"_qs, u"#8E8E93"_qs}, {u"露营"_qs, u"#7B96B5"_qs}, {u"炊具"_qs, u"#E89B3F"_qs},
        {u"装备"_qs, u"#5A9B6E"_qs}, {u"食物"_qs, u"#F26949"_qs}, {u"应急"_qs, u"#B66B5F"_qs},
        {u"打包"_qs, u"#E89B3F"_qs}, {u"其他"_qs, u"#8E8E93"_qs},
    };
    QJsonArray answer;
    for (const auto &[name, color] : categories)
        answer.append(QJsonObject{{u"name"_qs, name}, {u"color"_qs, color}});
    return Response::json(answer);
}

// The presets with how many entries they hold and which categories those use.
Response listPresets(const RouteRequest &, Store &store)
{
    QJsonArray answer;
    // Works on the stored records because listAnswer removes the "preset" flag tested here.
    for (const QJsonValue &value : Collection(store, checklistListsName).records()) {
        const QJsonObject list = value.toObject();
        if (!isPreset(list))
            continue;
        const QJsonArray items = itemsOf(store, list.value(u"id").toInteger());
        QStringList categories;
        for (const QJsonValue &item : items) {
            const QString category = item.toObject().value(u"category").toString();
            // An entry without a category still counts in item_count but adds no name; each name
            // is listed once, in the entries' order.
            if (!category.isEmpty() && !categories.contains(category))
                categories.append(category);
        }
        answer.append(QJsonObject{
            {u"id"_qs, list.value(u"id")},
            {u"name"_qs, list.value(u"name")},
            {u"scenario"_qs, list.value(u"scenario")},
            {u"notes"_qs, list.value(u"notes")},
            {u"item_count"_qs, qint64(items.size())},
            {u"categories"_qs, QJsonArray::fromStringList(categories)},
        });
    }
    return Response::json(answer);
}

RouteHandler withPresets(Response (*handler)(const RouteRequest &, Store &))
{
    // The handler is a plain function pointer captured by value, so the returned closure can
    // outlive this call.
    return [handler](const RouteRequest &request, Store &store) {
        ensureChecklistPresets(store);
        return handler(request, store);
    };
}

} // namespace

// A handler that touches the store has to be wrapped in withPresets. If a list were stored before
// the presets, the lists collection would already exist and ensureChecklistPresets would then skip
// them for good. The categories route goes without the wrapper because its answer is fixed and
// needs no store.
void addChecklistRoutes(Router &router)
{
    router.add("GET", u"/api/checklists/presets"_qs, withPresets(listPresets));
    router.add("GET", u"/api/checklists/categories"_qs, listCategories);
    router.add("GET", u"/api/checklists/lists"_qs, withPresets(listLists));
    router.add("POST", u"/api/checklists/lists"_qs, withPresets(createList));
    router.add("POST", u"/api/checklists/lists/from-template/:templateId"_qs, withPresets(listFromTemplate));
    router.add("GET", u"/api/checklists/lists/:id"_qs, withPresets(showList));
    router.add("PUT", u"/api/checklists/lists/:id"_qs, withPresets(updateList));
    router.add("DELETE", u"/api/checklists/lists/:id"_qs, withPresets(deleteList));
    router.add("POST", u"/api/checklists/lists/:id/save-as-template"_qs, withPresets(saveAsTemplate));
    router.add("POST", u"/api/checklists/lists/:id/items"_qs, withPresets(addItem));
    router.add("PUT", u"/api/checklists/lists/:id/items/:itemId"_qs, withPresets(updateItem));
    router.add("DELETE", u"/api/checklists/lists/:id/items/:itemId"_qs, withPresets(deleteItem));
    router.add("POST", u"/api/checklists/lists/:id/reorder"_qs, withPresets(reorderItems));
    router.add("GET", u"/api/checklists/lists/:id/export"_qs, withPresets(exportList));
}

} // namespace lumora::devserver
