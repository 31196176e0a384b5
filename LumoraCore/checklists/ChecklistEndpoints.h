#pragma once

#include "api/APIClient.h"
#include "checklists/ChecklistRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumora {

// One checklist with its entries, as the server answers for a single list.
struct ChecklistListDetail {
    ChecklistList list;
    QList<ChecklistEntry> items;

    // "list" must be there and decode; "items" that are missing, null or fail to decode read as none.
    static std::optional<ChecklistListDetail> fromJson(JsonView json, DecoderStyle style,
                                                       ChecklistFlags flags = ChecklistFlags::BooleansOnly);
};

// Only ever read from an answer, never written.
template <> struct JsonCodec<ChecklistListDetail> {
    static std::optional<ChecklistListDetail> decode(JsonView v, DecoderStyle style)
    {
        return ChecklistListDetail::fromJson(v, style);
    }
};

// A new checklist, or a template of the user's own when isTemplate is set. Days are day keys.
struct ChecklistCreate {
    QString name{};
    bool isTemplate = false;
    std::optional<QString> scenario{};
    std::optional<QString> destination{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<QString> notes{};

    // "name" and "isTemplate" always; the others when present.
    QVariantMap body() const;
    // Whether the list holds what this create sends (what it leaves out is the server's to fill).
    bool makes(const ChecklistList &list) const;
};

// What a list made from a template starts with; nothing given is an empty object.
struct ChecklistFromTemplate {
    std::optional<QString> name{};
    std::optional<QString> destination{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};

    QVariantMap body() const;
    // Whether the list is one made from the template with what this start sends.
    bool makes(const ChecklistList &list, qint64 templateId) const;
};

// A new entry; priority is a raw priority text such as "normal".
struct ChecklistItemCreate {
    QString content{};
    QString priority{};
    std::optional<QString> category{};
    std::optional<QString> quantity{};
    std::optional<QString> notes{};
    std::optional<QString> emoji{};

    // "content" and "priority" always; the others when present.
    QVariantMap body() const;
    // Whether the entry holds what this create sends.
    bool makes(const ChecklistEntry &entry) const;
};

// The server's checklists under "/api/checklists/". Records are read from snake_case answers; bodies go
// out in camelCase as written. Object answers keep the server's keys (the screens read "id", "listId"
// and "name"). Nothing is kept here; every failure reaches the caller as an APIError. The client must
// outlive every call.

QCoro::Task<QList<ChecklistPreset>> checklistPresets(APIClient &api);
QCoro::Task<QList<ChecklistCategory>> checklistCategories(APIClient &api);
// Lists and the user's templates; an empty type sends no filter.
QCoro::Task<QList<ChecklistList>> checklists(APIClient &api, std::optional<QString> type = std::nullopt);
QCoro::Task<ChecklistListDetail> checklist(APIClient &api, qint64 id);
QCoro::Task<JSONValue::Object> createChecklist(APIClient &api, ChecklistCreate list);
// templateId names a server preset or a template of the user's own.
QCoro::Task<JSONValue::Object> checklistFromTemplate(APIClient &api, qint64 templateId,
                                                     ChecklistFromTemplate start = {});
// Whether the list is a template that saveChecklistAsTemplate() with this name makes.
bool isSavedTemplate(const ChecklistList &list, const std::optional<QString> &name);
QCoro::Task<JSONValue::Object> saveChecklistAsTemplate(APIClient &api, qint64 listId,
                                                       std::optional<QString> name = std::nullopt);
// The screens patch "name", "destination", "startDate" and "endDate".
QCoro::Task<bool> updateChecklist(APIClient &api, qint64 id, QVariantMap patch);
QCoro::Task<bool> deleteChecklist(APIClient &api, qint64 id);
QCoro::Task<JSONValue::Object> addChecklistItem(APIClient &api, qint64 listId, ChecklistItemCreate item);
// The screens patch one of "status", "priority", "emoji", "category" or "photo" (null removes it).
QCoro::Task<bool> updateChecklistItem(APIClient &api, qint64 listId, qint64 itemId, QVariantMap patch);
QCoro::Task<bool> deleteChecklistItem(APIClient &api, qint64 listId, qint64 itemId);
// Each item holds "id" and "category"; the array's order is the entries' new order.
QCoro::Task<bool> reorderChecklistItems(APIClient &api, qint64 listId, QList<QVariantMap> items);
// The list as Markdown; an answer that is not UTF-8 gives the empty text.
QCoro::Task<QString> exportChecklistMarkdown(APIClient &api, qint64 id);

} // namespace lumora
