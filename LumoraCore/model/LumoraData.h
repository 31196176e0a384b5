#pragma once

#include "model/LedgerRecords.h"
#include "model/TodoRecords.h"
#include "json/JsonReader.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The synced document: the user's to-do data and day-to-day ledger, served whole at /api/data and
// kept in the offline snapshot. A plain value: every holder has its own copy. Lists keep the order
// in which they were decoded or appended.
struct LumoraData {
    // Creation and update stamps. Decoded strictly: any of the three keys holding something other
    // than a string or null makes the whole meta absent.
    struct Meta {
        std::optional<QString> createdAt{};  // only ever carried from the server
        std::optional<QString> updatedAt{};  // written by touch()
        std::optional<QString> encryption{}; // carried unchanged, never read

        static std::optional<Meta> fromJson(JsonView json, DecoderStyle style);
        void toJson(JsonWriter &writer) const;
    };

    std::optional<QString> version{}; // carried, never interpreted
    std::optional<Meta> meta{};
    QList<Area> areas{};
    QList<Project> projects{};
    QList<TodoTask> tasks{};
    QList<FinanceCategory> categories{};
    QList<Account> accounts{};
    QList<LedgerTransaction> transactions{};
    QList<Budget> budgets{};

    // Set by decoding when the JSON held a list (one of the seven, or a task's checklist or tags)
    // that was dropped whole because one element was rejected, or a value other than a list where a
    // list belongs. Pushing this document whole would then overwrite data the server still has.
    // Never encoded.
    bool rejectedList = false;

    static LumoraData empty() { return {}; }

    // Tolerant: only a value that is not an object fails. A malformed version, meta or list gives
    // that field its default and leaves the others alone.
    static std::optional<LumoraData> fromJson(JsonView json, DecoderStyle style);
    // "version" and "meta" only when present; the seven lists always.
    void toJson(JsonWriter &writer) const;

    // Stamps the update time with `now` (DateUtils::toISO: UTC with milliseconds), keeping createdAt and
    // encryption.
    void touch(const QDateTime &now);

    // The first record in stored order whose id equals the given one exactly; an absent id finds
    // nothing, even when some record has the empty id.
    std::optional<Area> area(const std::optional<QString> &id) const;
    std::optional<Project> project(const std::optional<QString> &id) const;
    std::optional<TodoTask> task(const std::optional<QString> &id) const;
    std::optional<FinanceCategory> category(const std::optional<QString> &id) const;
    std::optional<Account> account(const std::optional<QString> &id) const;

    // Filtered views, in stored order.
    QList<Area> activeAreas() const;
    QList<Project> activeProjects() const;
    // The active projects of the area.
    QList<Project> projectsInArea(const QString &areaId) const;
    // Every task of the project, completed ones included.
    QList<TodoTask> tasksInProject(const QString &projectId) const;
};

// Hashes that agree with ==.
size_t qHash(const LumoraData::Meta &record, size_t seed = 0);
size_t qHash(const LumoraData &record, size_t seed = 0);

} // namespace lumora
