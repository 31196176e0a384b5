/*
 * Finds a record's values by key, converting the snake_case names once on construction so that
 * later lookups only compare strings.
 */
#include "json/JsonReader.h"

#include "json/RecordFields.h"

namespace lumora {

JsonReader::JsonReader(JsonView object, DecoderStyle style) : m_object(object), m_style(style)
{
    if (style != DecoderStyle::SnakeCase || !object.isObject())
        return;
    // A key without "_" converts to itself, so it is found by its exact name or not at all.
    for (const JsonMember member : object.members()) {
        if (member.name.find('_') == std::string_view::npos)
            continue;
        std::string converted;
        snakeCaseToCamelCase(member.name, converted);
        // The object's order is kept, so of two names that convert alike, find returns the first.
        m_convertedKeys.emplace_back(std::move(converted), member.value);
    }
}

std::string detail::camelCaseKey(std::string_view snakeCaseKey)
{
    std::string converted;
    snakeCaseToCamelCase(snakeCaseKey, converted);
    return converted;
}

JsonView JsonReader::find(std::string_view key) const
{
    // The exact name is tried first, and a null found under it also ends the search. The cursor is
    // mutable because this const lookup passes it on for the next key.
    const JsonView exact = m_object.member(key, m_cursor);
    if (!exact.isMissing() || m_style != DecoderStyle::SnakeCase)
        return exact;
    for (const auto &[name, value] : m_convertedKeys) {
        if (name == key)
            return value;
    }
    return {};
}

} // namespace lumora
