#include "json/JsonView.h"

#include "json/StringPool.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstring>

namespace lumora {

namespace {

// Keys are short and mostly differ in length or first byte: testing those in place beats a call.
[[gnu::always_inline]] inline bool nameEquals(const rapidjson::Value &name, std::string_view key)
{
    if (name.GetStringLength() != key.size())
        return false;
    const char *text = name.GetString();
    return key.empty() || (text[0] == key[0] && std::memcmp(text + 1, key.data() + 1, key.size() - 1) == 0);
}

} // namespace

JsonView::JsonView(const rapidjson::Value *value) : m_value(value)
{
    if (!value)
        return;
    switch (value->GetType()) {
    case rapidjson::kNullType:
        m_kind = Kind::Null;
        break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        m_kind = Kind::Bool;
        break;
    case rapidjson::kNumberType:
        m_kind = Kind::Number;
        break;
    case rapidjson::kStringType:
        m_kind = Kind::String;
        break;
    case rapidjson::kArrayType:
        m_kind = Kind::Array;
        break;
    case rapidjson::kObjectType:
        m_kind = Kind::Object;
        break;
    }
}

std::optional<QString> JsonView::toString() const
{
    if (!isString())
        return std::nullopt;
    return pooledString({m_value->GetString(), m_value->GetStringLength()});
}

std::optional<bool> JsonView::toBool() const
{
    if (!isBool())
        return std::nullopt;
    return m_value->GetBool();
}

std::optional<qint64> JsonView::toInt64() const
{
    if (!isNumber())
        return std::nullopt;
    if (m_value->IsInt64())
        return m_value->GetInt64();
    if (m_value->IsUint64())
        return std::nullopt; // beyond the signed range
    const double d = m_value->GetDouble();
    // 2^63 itself is out of range; every double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < -limit || d >= limit)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<double> JsonView::toDouble() const
{
    if (!isNumber())
        return std::nullopt;
    return m_value->GetDouble();
}

qsizetype JsonView::size() const
{
    if (isArray())
        return qsizetype(m_value->Size());
    if (isObject())
        return qsizetype(m_value->MemberCount());
    return 0;
}

JsonView JsonView::at(qsizetype index) const
{
    if (!isArray() || index < 0 || index >= qsizetype(m_value->Size()))
        return {};
    return JsonView(&(*m_value)[rapidjson::SizeType(index)]);
}

std::string_view JsonView::memberName(qsizetype index) const
{
    if (!isObject() || index < 0 || index >= qsizetype(m_value->MemberCount()))
        return {};
    const auto &name = (m_value->MemberBegin() + index)->name;
    return {name.GetString(), name.GetStringLength()};
}

QString JsonView::memberNameString(qsizetype index) const
{
    return pooledString(memberName(index));
}

JsonView JsonView::memberValue(qsizetype index) const
{
    if (!isObject() || index < 0 || index >= qsizetype(m_value->MemberCount()))
        return {};
    return JsonView(&(m_value->MemberBegin() + index)->value);
}

JsonView JsonView::member(std::string_view key) const
{
    qsizetype position = 0;
    return member(key, position);
}

JsonView JsonView::member(std::string_view key, qsizetype &position) const
{
    if (!isObject())
        return {};
    const auto members = m_value->MemberBegin();
    const qsizetype count = qsizetype(m_value->MemberCount());
    if (position < 0 || position > count)
        position = 0;
    // From the expected position to the end, then the members before it.
    for (qsizetype i = position; i < count; ++i) {
        if (nameEquals(members[i].name, key)) {
            position = i + 1;
            return JsonView(&members[i].value);
        }
    }
    for (qsizetype i = 0; i < position; ++i) {
        if (nameEquals(members[i].name, key)) {
            position = i + 1;
            return JsonView(&members[i].value);
        }
    }
    return {};
}

JsonDocument::JsonDocument() : m_document(std::make_unique<rapidjson::Document>())
{
}
JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(QByteArrayView bytes, QString *error)
{
    // The parser takes the end of the text at the first NUL byte, which JSON never allows unescaped.
    if (const void *nul = std::memchr(bytes.data(), 0, size_t(bytes.size()))) {
        if (error) {
            *error = QStringLiteral("Invalid character NUL (offset ") +
                     QString::number(static_cast<const char *>(nul) - bytes.data()) + u')';
        }
        return std::nullopt;
    }
    JsonDocument document;
    document.m_text = bytes.toByteArray();
    // In place: strings are unescaped within our own copy instead of being copied once more. Full
    // precision so that amounts read back exactly as the server wrote them.
    document.m_document->ParseInsitu<rapidjson::kParseFullPrecisionFlag>(document.m_text.data());
    if (document.m_document->HasParseError()) {
        if (error) {
            *error = QString::fromUtf8(rapidjson::GetParseError_En(document.m_document->GetParseError())) +
                     QStringLiteral(" (offset ") + QString::number(document.m_document->GetErrorOffset()) + u')';
        }
        return std::nullopt;
    }
    return document;
}

JsonView JsonDocument::root() const
{
    return JsonView(m_document.get());
}

} // namespace lumora
