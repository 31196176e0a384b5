#include "json/JsonReader.h"

namespace lumora {

JsonReader::JsonReader(JsonView object, DecoderStyle style) : m_object(object), m_style(style)
{
    if (style != DecoderStyle::SnakeCase || !object.isObject())
        return;
    const qsizetype n = object.size();
    m_convertedKeys.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QString converted = snakeCaseToCamelCase(object.memberNameString(i));
        m_convertedKeys.emplace_back(converted.toStdString(), object.memberValue(i));
    }
}

JsonView JsonReader::find(std::string_view key) const
{
    const JsonView exact = m_object.member(key, m_position);
    if (!exact.isMissing() || m_style != DecoderStyle::SnakeCase)
        return exact;
    for (const auto &[name, value] : m_convertedKeys) {
        if (name == key)
            return value;
    }
    return {};
}

} // namespace lumora
