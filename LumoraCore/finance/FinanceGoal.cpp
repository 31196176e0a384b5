/*
 * Maps a goal between JSON and memory through one table of key and member pairs, shared by
 * hashing, decoding and encoding. A member added to the struct must join the table too: ==
 * compares it at once, but JSON and hash would leave it out.
 */
#include "finance/FinanceGoal.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

constexpr auto goalFields = std::tuple{
    field("id", &FinanceGoal::id),
    field("name", &FinanceGoal::name),
    field("icon", &FinanceGoal::icon),
    field("color", &FinanceGoal::color),
    field("targetAmount", &FinanceGoal::targetAmount),
    field("currentAmount", &FinanceGoal::currentAmount),
    field("deadline", &FinanceGoal::deadline),
    field("note", &FinanceGoal::note),
    field("createdAt", &FinanceGoal::createdAt),
};

} // namespace

size_t qHash(const FinanceGoal &goal, size_t seed)
{
    return hashFields(goal, goalFields, seed);
}

std::optional<FinanceGoal> FinanceGoal::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<FinanceGoal>(json, style, goalFields);
}

void FinanceGoal::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, goalFields);
}

} // namespace lumora
