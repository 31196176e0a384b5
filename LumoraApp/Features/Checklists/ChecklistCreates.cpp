/*
 * Wraps each checklist create in createOnce(), giving it a key, the records already known, a way
 * to read the present ones, and a test for the record this create would have made. The three
 * creates that make a list share sendForList(); adding an entry goes to createOnce() directly,
 * since it compares entries rather than lists. The requests themselves are the functions of the
 * same names in the outer namespace.
 */
#include "ChecklistCreates.h"

#include "CLDecoder.h"

#include <QVariantMap>

namespace lumora::CLCreates {

namespace {

const QString listsPath = u"/api/checklists/lists"_qs;

QString listPath(qint64 id)
{
    return listsPath + u'/' + QString::number(id);
}

// Read with the tab's decoder, which takes the server's numeric flags (a template's "is_template") as
// flags.
QCoro::Task<QList<ChecklistList>> lists(APIClient &api)
{
    const QByteArray answer = co_await api.rawData(listsPath);
    co_return CLDecoder::decodeLists(answer);
}

// Reads the whole detail of the list and keeps only its entries, the records an added item is
// looked for among.
QCoro::Task<QList<ChecklistEntry>> entries(APIClient &api, qint64 listId)
{
    const QByteArray answer = co_await api.rawData(listPath(listId));
    co_return CLDecoder::decodeDetail(answer).items;
}

// Gives the id under both names, so a screen finds it whether it reads "id" or "listId".
JSONValue::Object answerOf(const ChecklistList &list)
{
    const JSONValue id(double(list.id));
    return {{u"id"_qs, id}, {u"listId"_qs, id}, {u"name"_qs, JSONValue(list.name)}};
}

QCoro::Task<JSONValue::Object> sendForList(OpenCreates open, CreateCheck<ChecklistList> check,
                                           std::function<QCoro::Task<JSONValue::Object>()> send)
{
    co_return co_await createOnce(std::move(open), std::move(check), std::move(send),
                                  std::function<JSONValue::Object(const ChecklistList &)>(answerOf));
}

} // namespace

QCoro::Task<JSONValue::Object> createChecklist(APIClient &api, OpenCreates open, QList<ChecklistList> shown,
                                               ChecklistCreate list)
{
    // The closures below carry this pointer and may run after this function has returned, as the
    // task it hands back is still going.
    APIClient *client = &api;
    CreateCheck<ChecklistList> check{createKey(listsPath, list.body()), std::move(shown),
                                     [client] { return lists(*client); },
                                     [list](const ChecklistList &made) { return list.makes(made); }};
    // The lumora:: prefix picks the plain request; this namespace has a function of the same name.
    return sendForList(std::move(open), std::move(check),
                       [client, list] { return lumora::createChecklist(*client, list); });
}

QCoro::Task<JSONValue::Object> checklistFromTemplate(APIClient &api, OpenCreates open, QList<ChecklistList> shown,
                                                     qint64 templateId, ChecklistFromTemplate start)
{
    APIClient *client = &api;
    // The template's id goes into both the key and the test, so the same input sent for two
    // templates counts as two creates.
    CreateCheck<ChecklistList> check{
        createKey(listsPath + u"/from-template/" + QString::number(templateId), start.body()), std::move(shown),
        [client] { return lists(*client); },
        [start, templateId](const ChecklistList &made) { return start.makes(made, templateId); }};
    return sendForList(std::move(open), std::move(check), [client, templateId, start] {
        return lumora::checklistFromTemplate(*client, templateId, start);
    });
}

QCoro::Task<JSONValue::Object> saveChecklistAsTemplate(APIClient &api, OpenCreates open, qint64 listId,
                                                       std::optional<QString> name)
{
    APIClient *client = &api;
    // Without a name the body stays empty, which gives another key than any given name, and
    // isSavedTemplate() is told of the absence as well.
    QVariantMap sent;
    if (name)
        sent.insert(u"name"_qs, *name);
    // The detail holds no templates: they are read before the create goes.
    CreateCheck<ChecklistList> check{createKey(listPath(listId) + u"/save-as-template", sent), std::nullopt,
                                     [client] { return lists(*client); },
                                     [name](const ChecklistList &made) { return isSavedTemplate(made, name); }};
    return sendForList(std::move(open), std::move(check),
                       [client, listId, name] { return lumora::saveChecklistAsTemplate(*client, listId, name); });
}

QCoro::Task<JSONValue::Object> addChecklistItem(APIClient &api, OpenCreates open, QList<ChecklistEntry> shown,
                                                qint64 listId, ChecklistItemCreate item)
{
    APIClient *client = &api;
    // Key, reading and sending all use the same listId, so an equal item added to another list is
    // a different create.
    CreateCheck<ChecklistEntry> check{createKey(listPath(listId) + u"/items", item.body()), std::move(shown),
                                      [client, listId] { return entries(*client, listId); },
                                      [item](const ChecklistEntry &made) { return item.makes(made); }};
    const std::function<QCoro::Task<JSONValue::Object>()> send = [client, listId, item] {
        return lumora::addChecklistItem(*client, listId, item);
    };
    // A found entry is answered with its id alone, unlike the lists, which also carry "listId" and
    // "name".
    const std::function<JSONValue::Object(const ChecklistEntry &)> answer = [](const ChecklistEntry &made) {
        return JSONValue::Object{{u"id"_qs, JSONValue(double(made.id))}};
    };
    co_return co_await createOnce(std::move(open), std::move(check), send, answer);
}

} // namespace lumora::CLCreates
