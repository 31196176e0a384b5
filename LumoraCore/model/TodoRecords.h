#pragma once

#include "model/Quadrant.h"
#include "json/JsonReader.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The to-do records of the synced document. Each decodes tolerantly (a missing, null or mistyped
// value gives the field's default below) and encodes every field under its own name, leaving absent
// optional fields out. Timestamps are ISO 8601 texts such as "2026-12-17T02:30:00.000Z".

// A top-level grouping of projects.
struct Area {
    QString id{}; // "a_" and 8 characters when made on this device
    QString name{};
    std::optional<QString> color{}; // "#" and six hexadecimal digits
    qint64 order = 0;
    bool archived = false;
    std::optional<QString> createdAt{};

    bool operator==(const Area &) const = default;
    static std::optional<Area> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A group of tasks, optionally inside an area.
struct Project {
    QString id{}; // "p_" and 8 characters when made on this device
    QString name{};
    std::optional<QString> areaId{};
    std::optional<QString> kind{}; // "sequential" or "parallel"; only "sequential" is ever tested for
    std::optional<QString> color{};
    bool archived = false;
    qint64 order = 0;
    std::optional<QString> due{}; // carried for the server, never read here
    std::optional<QString> notes{};

    bool operator==(const Project &) const = default;
    static std::optional<Project> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A task's sub-item.
struct ChecklistItem {
    QString id{}; // "c_" and 8 characters when made on this device
    QString title{};
    bool completed = false;

    bool operator==(const ChecklistItem &) const = default;
    static std::optional<ChecklistItem> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

struct TodoTask {
    QString id{}; // empty for a task made on this device until the next pull brings the server's
    QString title{};
    QString notes{};
    std::optional<QString> projectId{}; // absent for inbox tasks
    std::optional<QString> headingId{}; // carried for the server, never read here
    std::optional<QString> when{};      // planned time
    std::optional<QString> deadline{};
    bool evening = false;
    bool someday = false;
    std::optional<QString> importance{}; // normally "high" or "low"; any other text is kept
    std::optional<QString> urgency{};
    bool inToday = false;
    std::optional<QString> completedAt{}; // present means done
    qint64 order = 0;
    std::optional<QString> createdAt{};
    QList<ChecklistItem> checklist{};
    QList<QString> tags{}; // without the leading "#"

    bool operator==(const TodoTask &) const = default;
    static std::optional<TodoTask> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;

    // Done whenever completedAt is present, even as the empty text.
    bool isCompleted() const { return completedAt.has_value(); }
    // Absent unless both axes are set; any pair other than the three high/low ones counts as q4.
    std::optional<Quadrant> quadrant() const;
    void setQuadrant(Quadrant quadrant);
};

// Hashes that agree with ==.
size_t qHash(const Area &record, size_t seed = 0);
size_t qHash(const Project &record, size_t seed = 0);
size_t qHash(const ChecklistItem &record, size_t seed = 0);
size_t qHash(const TodoTask &record, size_t seed = 0);

// Whether the two are copies of one record, every text and list sharing its storage: then they are
// equal, found in a few steps. Copies of a document's list hold such copies.
bool isSameCopy(const TodoTask &a, const TodoTask &b);

} // namespace lumora
