/*
 * Reads, writes and hashes the checklist records by way of one field table per record type, so
 * these three operations cover the same fields. Reading goes through decodeTolerant() first; for
 * lists and entries a second pass may then look at the raw JSON again and set flags that the
 * server sent as numbers. Further tables tie the status and priority values to their wire texts
 * and labels. Entries keep their priority as raw text and their status as two flags, and turn them
 * into enum values on request.
 */
#include "checklists/ChecklistRecords.h"

#include "util/EnumTexts.h"
#include "json/RecordFields.h"

namespace lumora {

namespace {

// Each key is the camelCase name that toJson() writes; in snake_case answers a key such as
// "is_template" is converted to it before matching. A member left out of the table would be
// neither read, written nor hashed.
constexpr auto listFields = std::tuple{
    field("id", &ChecklistList::id),
    field("name", &ChecklistList::name),
    field("isTemplate", &ChecklistList::isTemplate),
    field("sourceTemplateId", &ChecklistList::sourceTemplateId),
    field("scenario", &ChecklistList::scenario),
    field("destination", &ChecklistList::destination),
    field("startDate", &ChecklistList::startDate),
    field("endDate", &ChecklistList::endDate),
    field("notes", &ChecklistList::notes),
    field("totalItems", &ChecklistList::totalItems),
    field("doneItems", &ChecklistList::doneItems),
    field("progress", &ChecklistList::progress),
};

constexpr auto entryFields = std::tuple{
    field("id", &ChecklistEntry::id),
    field("listId", &ChecklistEntry::listId),
    field("content", &ChecklistEntry::content),
    field("category", &ChecklistEntry::category),
    field("quantity", &ChecklistEntry::quantity),
    field("sortOrder", &ChecklistEntry::sortOrder),
    field("checked", &ChecklistEntry::checked),
    field("na", &ChecklistEntry::na),
    field("checkedAt", &ChecklistEntry::checkedAt),
    field("photo", &ChecklistEntry::photo),
    field("notes", &ChecklistEntry::notes),
    field("emoji", &ChecklistEntry::emoji),
    field("priority", &ChecklistEntry::priority),
};

constexpr auto presetFields = std::tuple{
    field("id", &ChecklistPreset::id),
    field("name", &ChecklistPreset::name),
    field("scenario", &ChecklistPreset::scenario),
    field("notes", &ChecklistPreset::notes),
    field("itemCount", &ChecklistPreset::itemCount),
    field("categories", &ChecklistPreset::categories),
};

constexpr auto categoryFields = std::tuple{
    field("name", &ChecklistCategory::name),
    field("color", &ChecklistCategory::color),
};

// Used in both directions, by rawValue() and by checklistItemStatusFromRaw(), so each text must
// stay unique and match what is exchanged with the server.
constexpr std::array<EnumText<ChecklistItemStatus>, 3> statusTexts = {{
    {ChecklistItemStatus::unchecked, u"unchecked"},
    {ChecklistItemStatus::checked, u"checked"},
    {ChecklistItemStatus::na, u"na"},
}};

constexpr std::array<EnumText<ChecklistPriority>, 4> priorityTexts = {{
    {ChecklistPriority::essential, u"essential"},
    {ChecklistPriority::important, u"important"},
    {ChecklistPriority::normal, u"normal"},
    {ChecklistPriority::optional, u"optional"},
}};

// Display texts, looked up from value to text only; they are never parsed back.
constexpr std::array<EnumText<ChecklistPriority>, 4> priorityLabels = {{
    {ChecklistPriority::essential, u"必备"},
    {ChecklistPriority::important, u"重要"},
    {ChecklistPriority::normal, u"普通"},
    {ChecklistPriority::optional, u"可选"},
}};

std::optional<bool> numberAsFlag(JsonView value)
{
    // No result means that the value is no number, and the flag already decoded then stands. For
    // numbers, 0 is false and anything else, such as 1 or 2, is true.
    if (!value.isNumber())
        return std::nullopt;
    return value.toDouble().value_or(0) != 0;
}

// The flag the decoder took from the value under `key`, when that value is a number. The decoder takes
// the first member of that name; a single-word key needs no conversion to match.
std::optional<bool> numericFlag(JsonView object, std::string_view key)
{
    for (const JsonMember member : object.members()) {
        // The search ends at the first member of that name even if it is no number, so a later
        // duplicate cannot override what the decoder took.
        if (member.name == key)
            return numberAsFlag(member.value);
    }
    return std::nullopt;
}

// The same for "is_template": the decoder prefers a member written "isTemplate" (whose number stays no
// flag), else the first member that converts to that name, which counts only when it is written exactly
// "is_template".
std::optional<bool> numericTemplateFlag(JsonView object)
{
    // The candidate is only remembered, not returned at once, because an "isTemplate" further on
    // would still take precedence. {"is_template": 1} gives true, but {"is_template": 1,
    // "isTemplate": false} gives no result.
    std::optional<JsonMember> converted;
    for (const JsonMember member : object.members()) {
        if (member.name == "isTemplate")
            return std::nullopt;
        // The test for an underscore comes first and spares the other names a conversion.
        if (!converted && member.name.find('_') != std::string_view::npos &&
            detail::camelCaseKey(member.name) == "isTemplate")
            converted = member;
    }
    // When another spelling that converts to the same name came first, the decoder took that one,
    // so a later "is_template" must not be used.
    if (!converted || converted->name != "is_template")
        return std::nullopt;
    return numberAsFlag(converted->value);
}

} // namespace

size_t qHash(const ChecklistList &record, size_t seed)
{
    return hashFields(record, listFields, seed);
}

size_t qHash(const ChecklistEntry &record, size_t seed)
{
    return hashFields(record, entryFields, seed);
}

size_t qHash(const ChecklistPreset &record, size_t seed)
{
    return hashFields(record, presetFields, seed);
}

size_t qHash(const ChecklistCategory &record, size_t seed)
{
    return hashFields(record, categoryFields, seed);
}

QString rawValue(ChecklistItemStatus status)
{
    return textOf(statusTexts, status);
}
QString rawValue(ChecklistPriority priority)
{
    return textOf(priorityTexts, priority);
}
std::optional<ChecklistItemStatus> checklistItemStatusFromRaw(QStringView raw)
{
    return valueOf(statusTexts, raw);
}
std::optional<ChecklistPriority> checklistPriorityFromRaw(QStringView raw)
{
    return valueOf(priorityTexts, raw);
}
QString label(ChecklistPriority priority)
{
    return textOf(priorityLabels, priority);
}

int sortWeight(ChecklistPriority priority)
{
    // The weight is the enumerator's own value, so the order in which the enum declares its
    // priorities decides how ChecklistMath::sorted() ranks them. Reordering the enum changes the
    // lists on screen.
    return static_cast<int>(priority);
}

ChecklistPriority next(ChecklistPriority priority)
{
    // The value serves as an index, so the array must list the priorities in the enum's order. The
    // remainder wraps the last one to the first: with four entries, (3 + 1) % 4 is 0.
    return allChecklistPriorities[(static_cast<size_t>(priority) + 1) % allChecklistPriorities.size()];
}

std::optional<ChecklistList> ChecklistList::fromJson(JsonView json, DecoderStyle style, ChecklistFlags flags)
{
    // The tolerant pass coerces nothing, so a numeric flag is left at its default here and is set
    // only by the step below, which needs a record that decoded.
    std::optional<ChecklistList> list = decodeTolerant<ChecklistList>(json, style, listFields);
    // Without snake_case no key of the answer converts to the flag's.
    if (list && flags == ChecklistFlags::NumbersToo && style == DecoderStyle::SnakeCase) {
        if (const std::optional<bool> flag = numericTemplateFlag(json))
            list->isTemplate = *flag;
    }
    return list;
}
void ChecklistList::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, listFields);
}

std::optional<ChecklistEntry> ChecklistEntry::fromJson(JsonView json, DecoderStyle style, ChecklistFlags flags)
{
    std::optional<ChecklistEntry> entry = decodeTolerant<ChecklistEntry>(json, style, entryFields);
    // No check of the style is needed, unlike for lists: "checked" and "na" are single words and
    // read the same in either style.
    if (entry && flags == ChecklistFlags::NumbersToo) {
        if (const std::optional<bool> flag = numericFlag(json, "checked"))
            entry->checked = *flag;
        if (const std::optional<bool> flag = numericFlag(json, "na"))
            entry->na = *flag;
    }
    return entry;
}
void ChecklistEntry::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, entryFields);
}

ChecklistItemStatus ChecklistEntry::status() const
{
    // An entry may carry both flags; not needed then wins over checked.
    if (na)
        return ChecklistItemStatus::na;
    return checked ? ChecklistItemStatus::checked : ChecklistItemStatus::unchecked;
}

ChecklistPriority ChecklistEntry::priorityValue() const
{
    // A text that is not in the table counts as normal, but the field itself is left alone, so
    // toJson() writes the unknown text back unchanged.
    return checklistPriorityFromRaw(priority).value_or(ChecklistPriority::normal);
}

std::optional<ChecklistPreset> ChecklistPreset::fromJson(JsonView json, DecoderStyle style)
{
    // Presets and categories have no second pass, so what the tolerant decoder gives is final.
    return decodeTolerant<ChecklistPreset>(json, style, presetFields);
}
void ChecklistPreset::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, presetFields);
}

std::optional<ChecklistCategory> ChecklistCategory::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<ChecklistCategory>(json, style, categoryFields);
}
void ChecklistCategory::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, categoryFields);
}

} // namespace lumora
