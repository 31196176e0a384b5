#include "json/JsonReader.h"

#include "json/RecordFields.h"

namespace lumora {

JsonReader::JsonReader(JsonView object, DecoderStyle style) : m_object(object), m_style(style)
{
    if (style != DecoderStyle::SnakeCase || !object.isObject())
        return;
    m_convertedKeys.reserve(size_t(object.size()));
    for (const JsonMember member : object.members()) {
        const QString converted = snakeCaseToCamelCase(member.nameString());
        m_convertedKeys.emplace_back(converted.toStdString(), member.value);
    }
}

std::string detail::camelCaseKey(std::string_view snakeCaseKey)
{
    return snakeCaseToCamelCase(QString::fromUtf8(snakeCaseKey.data(), qsizetype(snakeCaseKey.size()))).toStdString();
}

JsonView JsonReader::find(std::string_view key) const
{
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
