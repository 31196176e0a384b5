#pragma once

#include "model/TodoRecords.h"
#include "json/RecordFields.h"

namespace lumora {

// The key tables of the to-do records: what each decodes, encodes and hashes, what its create sends
// and what a patch changes of its local copy.

inline constexpr auto areaFields = std::tuple{
    field("id", &Area::id, OnCreate::Sent),
    field("name", &Area::name, OnCreate::Sent, OnPatch::Taken),
    field("color", &Area::color, OnCreate::Sent, OnPatch::Taken),
    field("order", &Area::order),
    field("archived", &Area::archived, OnCreate::Omitted, OnPatch::Taken),
    field("createdAt", &Area::createdAt),
};

// The patch rules differ on a value of the wrong kind: {"areaId": 5} takes the project out of its
// area, while {"color": 5} leaves the color. Null clears both. A patch never changes id, order or
// due here.
inline constexpr auto projectFields = std::tuple{
    field("id", &Project::id, OnCreate::Sent),
    field("name", &Project::name, OnCreate::Sent, OnPatch::Taken),
    field("areaId", &Project::areaId, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("kind", &Project::kind, OnCreate::Sent, OnPatch::Taken),
    field("color", &Project::color, OnCreate::Sent, OnPatch::Taken),
    field("archived", &Project::archived, OnCreate::Omitted, OnPatch::Taken),
    field("order", &Project::order),
    field("due", &Project::due),
    field("notes", &Project::notes, OnCreate::Omitted, OnPatch::Taken),
};

// Sent whole wherever a task's checklist is sent.
inline constexpr auto checklistItemFields = std::tuple{
    field("id", &ChecklistItem::id),
    field("title", &ChecklistItem::title),
    field("completed", &ChecklistItem::completed),
};

// TakenOrCleared fits the optional texts only, as clearing makes them absent: {"completedAt":
// null} reopens a task, while {"title": null} leaves the title. The id has no patch rule, so a
// patch cannot rename a task.
inline constexpr auto taskFields = std::tuple{
    field("id", &TodoTask::id, OnCreate::Sent),
    field("title", &TodoTask::title, OnCreate::Sent, OnPatch::Taken),
    field("notes", &TodoTask::notes, OnCreate::Sent, OnPatch::Taken),
    field("projectId", &TodoTask::projectId, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("headingId", &TodoTask::headingId),
    field("when", &TodoTask::when, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("deadline", &TodoTask::deadline, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("evening", &TodoTask::evening, OnCreate::SentWhenSet, OnPatch::Taken),
    field("someday", &TodoTask::someday, OnCreate::SentWhenSet, OnPatch::Taken),
    field("importance", &TodoTask::importance, OnCreate::Sent, OnPatch::TakenOrCleared),
    field("urgency", &TodoTask::urgency, OnCreate::Sent, OnPatch::TakenOrCleared),
    field("inToday", &TodoTask::inToday, OnCreate::SentWhenSet, OnPatch::Taken),
    field("completedAt", &TodoTask::completedAt, OnCreate::Omitted, OnPatch::TakenOrCleared),
    field("order", &TodoTask::order),
    field("createdAt", &TodoTask::createdAt),
    field("checklist", &TodoTask::checklist, OnCreate::SentWhenSet, OnPatch::Taken),
    field("tags", &TodoTask::tags, OnCreate::Sent, OnPatch::Taken),
};

} // namespace lumora
