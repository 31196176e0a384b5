#pragma once

#include "checklists/ChecklistPhotoText.h"
#include "json/JsonReader.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace lumora {

// The state of one checklist entry; raw texts "unchecked", "checked", "na".
enum class ChecklistItemStatus { unchecked, checked, na };

// The importance of one entry; raw texts "essential", "important", "normal", "optional".
enum class ChecklistPriority { essential, important, normal, optional };

inline constexpr std::array<ChecklistItemStatus, 3> allChecklistItemStatuses = {
    ChecklistItemStatus::unchecked, ChecklistItemStatus::checked, ChecklistItemStatus::na};
inline constexpr std::array<ChecklistPriority, 4> allChecklistPriorities = {
    ChecklistPriority::essential, ChecklistPriority::important, ChecklistPriority::normal, ChecklistPriority::optional};

QString rawValue(ChecklistItemStatus status);
QString rawValue(ChecklistPriority priority);
// Only the exact raw texts are accepted (case counts).
std::optional<ChecklistItemStatus> checklistItemStatusFromRaw(QStringView raw);
std::optional<ChecklistPriority> checklistPriorityFromRaw(QStringView raw);
// "必备", "重要", "普通", "可选".
QString label(ChecklistPriority priority);
// 0 for essential up to 3 for optional.
int sortWeight(ChecklistPriority priority);
// The following priority in the cycle essential, important, normal, optional, essential.
ChecklistPriority next(ChecklistPriority priority);

// The server's checklist records arrive in snake_case and are read with DecoderStyle::SnakeCase;
// they decode tolerantly (a missing, null or mistyped value gives the default below) and encode every
// field under its camelCase name, leaving absent optional fields out.

// How the flags "checked", "na" and "is_template" are read. The server may send them as the numbers 0
// and 1, which BooleansOnly reads as no flag (the default). With NumbersToo a number under exactly one
// of these keys, as the server writes them (case counts; "is_template" only in snake_case), is a flag:
// zero false and any other true. Every other value reads as with BooleansOnly.
enum class ChecklistFlags { BooleansOnly, NumbersToo };

// One checklist, or a template of the user's own.
struct ChecklistList {
    qint64 id = 0;
    QString name{};
    bool isTemplate = false;
    std::optional<qint64> sourceTemplateId{};
    std::optional<QString> scenario{};
    std::optional<QString> destination{};
    std::optional<QString> startDate{}; // day key
    std::optional<QString> endDate{};   // day key
    std::optional<QString> notes{};
    qint64 totalItems = 0; // counted by the server
    qint64 doneItems = 0;
    qint64 progress = 0; // whole percent, computed by the server

    bool operator==(const ChecklistList &) const = default;
    static std::optional<ChecklistList> fromJson(JsonView json, DecoderStyle style,
                                                 ChecklistFlags flags = ChecklistFlags::BooleansOnly);
    void toJson(JsonWriter &writer) const;
};

// One line of a checklist.
struct ChecklistEntry {
    qint64 id = 0;
    qint64 listId = 0;
    QString content{};
    std::optional<QString> category{}; // absent: ungrouped
    std::optional<QString> quantity{}; // free text
    qint64 sortOrder = 0;
    bool checked = false;
    bool na = false; // not needed
    std::optional<double> checkedAt{};
    std::optional<ChecklistPhotoText> photo{}; // a data URL
    std::optional<QString> notes{};
    std::optional<QString> emoji{};
    QString priority = u"normal"_qs; // raw; any text is kept

    bool operator==(const ChecklistEntry &) const = default;
    static std::optional<ChecklistEntry> fromJson(JsonView json, DecoderStyle style,
                                                  ChecklistFlags flags = ChecklistFlags::BooleansOnly);
    void toJson(JsonWriter &writer) const;

    // na wins over checked.
    ChecklistItemStatus status() const;
    // normal for an empty or unknown priority text.
    ChecklistPriority priorityValue() const;
};

// A ready-made template offered by the server.
struct ChecklistPreset {
    qint64 id = 0;
    QString name{};
    QString scenario = u"custom"_qs;
    QString notes{};
    qint64 itemCount = 0;
    QList<QString> categories{};

    bool operator==(const ChecklistPreset &) const = default;
    static std::optional<ChecklistPreset> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// An item category offered by the server, identified by its name.
struct ChecklistCategory {
    QString name{};
    QString color = u"#8E8E93"_qs;

    bool operator==(const ChecklistCategory &) const = default;
    static std::optional<ChecklistCategory> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// The status counts of a set of entries; never read from or written to JSON.
struct ChecklistHeatmap {
    qint64 total = 0;
    qint64 checked = 0;
    qint64 na = 0;
    qint64 pending = 0;

    ChecklistHeatmap() = default;
    ChecklistHeatmap(qint64 total, qint64 checked, qint64 na)
        : total(total), checked(checked), na(na), pending(total - checked - na)
    {
    }
    bool operator==(const ChecklistHeatmap &) const = default;
};

// An array of lists or entries, each read with the flags given; absent when the value is not an array or
// one of its elements is not an object.
template <typename Record>
std::optional<QList<Record>> checklistRecordsFromJson(JsonView json, DecoderStyle style, ChecklistFlags flags)
{
    if (!json.isArray())
        return std::nullopt;
    QList<Record> records;
    records.reserve(json.size());
    for (const JsonView element : json.elements()) {
        std::optional<Record> record = Record::fromJson(element, style, flags);
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

// Hashes that agree with ==.
size_t qHash(const ChecklistList &record, size_t seed = 0);
size_t qHash(const ChecklistEntry &record, size_t seed = 0);
size_t qHash(const ChecklistPreset &record, size_t seed = 0);
size_t qHash(const ChecklistCategory &record, size_t seed = 0);

} // namespace lumora
