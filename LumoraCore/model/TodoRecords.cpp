/*
 * Gives the to-do records their hashes and JSON forms by handing each record's key table to shared
 * templates, so that hashing, decoding and encoding cover the same fields. It also translates
 * between a task's two axis texts and its quadrant: setQuadrant writes both texts, and quadrant
 * reads them back as the same cell.
 */
#include "model/TodoRecords.h"

#include "model/SameCopy.h"
#include "model/TodoRecordFields.h"

namespace lumora {

size_t qHash(const Area &record, size_t seed)
{
    return hashFields(record, areaFields, seed);
}

size_t qHash(const Project &record, size_t seed)
{
    return hashFields(record, projectFields, seed);
}

size_t qHash(const ChecklistItem &record, size_t seed)
{
    return hashFields(record, checklistItemFields, seed);
}

size_t qHash(const TodoTask &record, size_t seed)
{
    return hashFields(record, taskFields, seed);
}

// The checklist and tags are compared by list storage, not item by item, so a task whose checklist
// was rebuilt with equal items gives false here though == gives true.
bool isSameCopy(const TodoTask &a, const TodoTask &b)
{
    return sameCopyFields(a, b, taskFields);
}

std::optional<Area> Area::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Area>(json, style, areaFields);
}
void Area::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, areaFields);
}

std::optional<Project> Project::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Project>(json, style, projectFields);
}
void Project::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, projectFields);
}

std::optional<ChecklistItem> ChecklistItem::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<ChecklistItem>(json, style, checklistItemFields);
}
void ChecklistItem::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, checklistItemFields);
}

std::optional<TodoTask> TodoTask::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<TodoTask>(json, style, taskFields);
}
void TodoTask::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, taskFields);
}

std::optional<Quadrant> TodoTask::quadrant() const
{
    if (!importance || !urgency)
        return std::nullopt;
    const bool important = *importance == u"high";
    const bool lowImportance = *importance == u"low";
    const bool urgent = *urgency == u"high";
    const bool lowUrgency = *urgency == u"low";
    if (important && urgent)
        return Quadrant::q1;
    if (important && lowUrgency)
        return Quadrant::q2;
    if (lowImportance && urgent)
        return Quadrant::q3;
    // Reached by low with low, and by a pair holding an unknown text: importance "high" with
    // urgency "medium" passes none of the three tests above.
    return Quadrant::q4;
}

void TodoTask::setQuadrant(Quadrant quadrant)
{
    // For q3 important is false and urgent is true, which stores "low" and "high". Both texts are
    // replaced, so an unusual text kept from the server does not survive this call.
    const bool important = quadrant == Quadrant::q1 || quadrant == Quadrant::q2;
    const bool urgent = quadrant == Quadrant::q1 || quadrant == Quadrant::q3;
    importance = rawValue(important ? AxisValue::high : AxisValue::low);
    urgency = rawValue(urgent ? AxisValue::high : AxisValue::low);
}

} // namespace lumora
