#include "json/JsonView.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>

namespace lumora {

bool JsonView::isNull() const { return !m_value || m_value->IsNull(); }
bool JsonView::isBool() const { return m_value && m_value->IsBool(); }
bool JsonView::isNumber() const { return m_value && m_value->IsNumber(); }
bool JsonView::isString() const { return m_value && m_value->IsString(); }
bool JsonView::isArray() const { return m_value && m_value->IsArray(); }
bool JsonView::isObject() const { return m_value && m_value->IsObject(); }

std::optional<QString> JsonView::toString() const
{
    if (!isString())
        return std::nullopt;
    return QString::fromUtf8(m_value->GetString(), qsizetype(m_value->GetStringLength()));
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
    const std::string_view name = memberName(index);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

JsonView JsonView::memberValue(qsizetype index) const
{
    if (!isObject() || index < 0 || index >= qsizetype(m_value->MemberCount()))
        return {};
    return JsonView(&(m_value->MemberBegin() + index)->value);
}

JsonView JsonView::member(std::string_view key) const
{
    if (!isObject())
        return {};
    const auto found = m_value->FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
    if (found == m_value->MemberEnd())
        return {};
    return JsonView(&found->value);
}

JsonDocument::JsonDocument() : m_document(std::make_unique<rapidjson::Document>()) {}
JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(QByteArrayView bytes, QString *error)
{
    JsonDocument document;
    // Full precision so that amounts read back exactly as the server wrote them.
    document.m_document->Parse<rapidjson::kParseFullPrecisionFlag>(
        bytes.data(), size_t(bytes.size()));
    if (document.m_document->HasParseError()) {
        if (error) {
            *error = QString::fromUtf8(rapidjson::GetParseError_En(document.m_document->GetParseError()))
                     + QStringLiteral(" (offset ") + QString::number(document.m_document->GetErrorOffset())
                     + u')';
        }
        return std::nullopt;
    }
    return document;
}

JsonView JsonDocument::root() const { return JsonView(m_document.get()); }

} // namespace lumora
