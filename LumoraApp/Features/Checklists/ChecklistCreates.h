#pragma once

#include "api/APIClient.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistEndpoints.h"
#include "checklists/ChecklistRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The checklist creates as the screens send them (see createOnce()): when the outcome of one is unknown,
// the record it made is looked for among those the server holds that were not `shown` (without any, the
// templates are read before the create goes), and its next send looks first. The answer of a record found
// holds what the screens read of an answer: "id", "listId" and "name". The client must outlive every call.
namespace lumora::CLCreates {

QCoro::Task<JSONValue::Object> createChecklist(APIClient &api, OpenCreates open, QList<ChecklistList> shown,
                                               ChecklistCreate list);
QCoro::Task<JSONValue::Object> checklistFromTemplate(APIClient &api, OpenCreates open, QList<ChecklistList> shown,
                                                     qint64 templateId, ChecklistFromTemplate start);
QCoro::Task<JSONValue::Object> saveChecklistAsTemplate(APIClient &api, OpenCreates open, qint64 listId,
                                                       std::optional<QString> name);
QCoro::Task<JSONValue::Object> addChecklistItem(APIClient &api, OpenCreates open, QList<ChecklistEntry> shown,
                                                qint64 listId, ChecklistItemCreate item);

} // namespace lumora::CLCreates
