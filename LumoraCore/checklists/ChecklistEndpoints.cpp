/*
 * Builds the paths, queries and bodies of the checklist requests and hands them to the APIClient,
 * whose answers are returned decoded, as a JSON object or as a bool. The create structs work in
 * pairs of methods: body() gives what is sent, and makes() tells whether a given record matches
 * it. The request functions are coroutines that take the client by reference and their other
 * arguments by value, so those arguments live in the coroutine's own frame while a request is
 * pending. Paths are built up from one base, so an item's path extends its list's path.
 */
#include "checklists/ChecklistEndpoints.h"

#include "api/CreateOnce.h"
#include "api/RequestBody.h"

#include <QStringDecoder>

namespace lumora {

namespace {

const QString listsPath = u"/api/checklists/lists"_qs;

QString listPath(qint64 id)
{
    return listsPath + u'/' + QString::number(id);
}

QString itemPath(qint64 listId, qint64 itemId)
{
    return listPath(listId) + u"/items/" + QString::number(itemId);
}

} // namespace

std::optional<ChecklistListDetail> ChecklistListDetail::fromJson(JsonView json, DecoderStyle style,
                                                                 ChecklistFlags flags)
{
    // The two parts fail differently: without a readable list there is nothing to show and the
    // whole detail is refused, while unreadable items only leave it empty. The flags go to both
    // parts, so numbers are read as flags either in the list and its entries alike or in neither.
    const JsonReader reader(json, style);
    if (!reader.isObject())
        return std::nullopt;
    std::optional<ChecklistList> list = ChecklistList::fromJson(reader.find("list"), style, flags);
    if (!list)
        return std::nullopt;
    return ChecklistListDetail{
        std::move(*list),
        checklistRecordsFromJson<ChecklistEntry>(reader.find("items"), style, flags).value_or(QList<ChecklistEntry>())};
}

QVariantMap ChecklistCreate::body() const
{
    // These keys are camelCase literals, and makes() below compares the same seven fields. A field
    // added to one must be added to the other, or a list would be matched without regard to
    // something that was sent.
    QVariantMap body{{u"name"_qs, name}, {u"isTemplate"_qs, isTemplate}};
    insertIfPresent(body, u"scenario"_qs, scenario);
    insertIfPresent(body, u"destination"_qs, destination);
    insertIfPresent(body, u"startDate"_qs, startDate);
    insertIfPresent(body, u"endDate"_qs, endDate);
    insertIfPresent(body, u"notes"_qs, notes);
    return body;
}

bool ChecklistCreate::makes(const ChecklistList &list) const
{
    // The two fields that are always sent must be equal; each optional one goes through
    // holdsSent() with the record's value first and the sent value second.
    return list.name == name && list.isTemplate == isTemplate && holdsSent(list.scenario, scenario) &&
           holdsSent(list.destination, destination) && holdsSent(list.startDate, startDate) &&
           holdsSent(list.endDate, endDate) && holdsSent(list.notes, notes);
}

QVariantMap ChecklistFromTemplate::body() const
{
    QVariantMap body;
    insertIfPresent(body, u"name"_qs, name);
    insertIfPresent(body, u"destination"_qs, destination);
    insertIfPresent(body, u"startDate"_qs, startDate);
    insertIfPresent(body, u"endDate"_qs, endDate);
    return body;
}

bool ChecklistFromTemplate::makes(const ChecklistList &list, qint64 templateId) const
{
    // The template's id is not part of body(), since it travels in the path, so it is passed in
    // here. Requiring a list that is no template keeps a template with the same source from
    // matching.
    return !list.isTemplate && list.sourceTemplateId == templateId && holdsSent(list.name, name) &&
           holdsSent(list.destination, destination) && holdsSent(list.startDate, startDate) &&
           holdsSent(list.endDate, endDate);
}

QVariantMap ChecklistItemCreate::body() const
{
    QVariantMap body{{u"content"_qs, content}, {u"priority"_qs, priority}};
    insertIfPresent(body, u"category"_qs, category);
    insertIfPresent(body, u"quantity"_qs, quantity);
    insertIfPresent(body, u"notes"_qs, notes);
    insertIfPresent(body, u"emoji"_qs, emoji);
    return body;
}

bool ChecklistItemCreate::makes(const ChecklistEntry &entry) const
{
    // The priority is compared as raw text, just as it is sent, not through priorityValue(), which
    // would make an unknown text equal to "normal".
    return entry.content == content && entry.priority == priority && holdsSent(entry.category, category) &&
           holdsSent(entry.quantity, quantity) && holdsSent(entry.notes, notes) && holdsSent(entry.emoji, emoji);
}

bool isSavedTemplate(const ChecklistList &list, const std::optional<QString> &name)
{
    // The source list is not checked: with the same name, any template that satisfies holdsSent()
    // matches, whichever list it was saved from.
    return list.isTemplate && holdsSent(list.name, name);
}

QCoro::Task<QList<ChecklistPreset>> checklistPresets(APIClient &api)
{
    co_return co_await api.get<QList<ChecklistPreset>>(u"/api/checklists/presets"_qs, {}, DecoderStyle::SnakeCase);
}

QCoro::Task<QList<ChecklistCategory>> checklistCategories(APIClient &api)
{
    co_return co_await api.get<QList<ChecklistCategory>>(u"/api/checklists/categories"_qs, {}, DecoderStyle::SnakeCase);
}

QCoro::Task<QList<ChecklistList>> checklists(APIClient &api, std::optional<QString> type)
{
    APIClient::Query query;
    // Only an absent type leaves the filter out; a present but empty text is still put into the
    // query.
    if (type)
        query.insert(u"type"_qs, *type);
    co_return co_await api.get<QList<ChecklistList>>(listsPath, query, DecoderStyle::SnakeCase);
}

QCoro::Task<ChecklistListDetail> checklist(APIClient &api, qint64 id)
{
    co_return co_await api.get<ChecklistListDetail>(listPath(id), {}, DecoderStyle::SnakeCase);
}

QCoro::Task<JSONValue::Object> createChecklist(APIClient &api, ChecklistCreate list)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Post, listsPath, list.body());
}

QCoro::Task<JSONValue::Object> checklistFromTemplate(APIClient &api, qint64 templateId, ChecklistFromTemplate start)
{
    co_return co_await api.requestJSONObject(
        HTTPMethod::Post, listsPath + u"/from-template/" + QString::number(templateId), start.body());
}

QCoro::Task<JSONValue::Object> saveChecklistAsTemplate(APIClient &api, qint64 listId, std::optional<QString> name)
{
    QVariantMap body;
    // Without a name the body stays an empty map, which is still posted.
    insertIfPresent(body, u"name"_qs, name);
    co_return co_await api.requestJSONObject(HTTPMethod::Post, listPath(listId) + u"/save-as-template", body);
}

QCoro::Task<bool> updateChecklist(APIClient &api, qint64 id, QVariantMap patch)
{
    // The patch is passed on as given, with no check of its keys here. Unlike requestJSONObject()
    // above, which takes the map itself, requestVoid() is given the body already encoded.
    co_return co_await api.requestVoid(HTTPMethod::Put, listPath(id), encodedBody(patch));
}

QCoro::Task<bool> deleteChecklist(APIClient &api, qint64 id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, listPath(id));
}

QCoro::Task<JSONValue::Object> addChecklistItem(APIClient &api, qint64 listId, ChecklistItemCreate item)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Post, listPath(listId) + u"/items", item.body());
}

QCoro::Task<bool> updateChecklistItem(APIClient &api, qint64 listId, qint64 itemId, QVariantMap patch)
{
    co_return co_await api.requestVoid(HTTPMethod::Put, itemPath(listId, itemId), encodedBody(patch));
}

QCoro::Task<bool> deleteChecklistItem(APIClient &api, qint64 listId, qint64 itemId)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, itemPath(listId, itemId));
}

QCoro::Task<bool> reorderChecklistItems(APIClient &api, qint64 listId, QList<QVariantMap> items)
{
    // The array is wrapped in an object under "items", and its order must survive because it
    // carries the new order of the entries.
    const QVariantMap body{{u"items"_qs, mapList(items)}};
    co_return co_await api.requestVoid(HTTPMethod::Post, listPath(listId) + u"/reorder", encodedBody(body));
}

QCoro::Task<QString> exportChecklistMarkdown(APIClient &api, qint64 id)
{
    const APIClient::Query query{{u"format"_qs, u"md"_qs}};
    const QByteArray answer = co_await api.rawData(listPath(id) + u"/export", query);
    // Stateless makes a sequence cut off at the end of the answer an error; otherwise the decoder
    // would hold it back, waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object, and the conversion to QString does the work. The variable
    // must therefore be a QString, filled before hasError() is asked; with auto, the error would
    // be asked for before anything was decoded.
    QString text = utf8.decode(answer);
    co_return utf8.hasError() ? QString() : text;
}

} // namespace lumora
