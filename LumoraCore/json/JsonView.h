#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <rapidjson/fwd.h>
#include <string_view>

namespace lumora {

// A read-only view of one parsed JSON value. It is valid while the JsonDocument it came from lives.
// A default-constructed view stands for a missing value and reads like JSON null.
class JsonView {
public:
    JsonView() = default;
    explicit JsonView(const rapidjson::Value *value);

    bool isMissing() const { return m_kind == Kind::Missing; }
    bool isNull() const { return m_kind == Kind::Missing || m_kind == Kind::Null; } // missing or JSON null
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isString() const { return m_kind == Kind::String; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    // Each accepts only its own JSON kind; nothing is converted between kinds.
    std::optional<QString> toString() const;
    std::optional<bool> toBool() const;
    std::optional<qint64> toInt64() const; // a whole number within range, also written as 3.0 or 1e2
    std::optional<double> toDouble() const;

    // Elements of an array or members of an object; 0 for every other kind.
    qsizetype size() const;
    JsonView at(qsizetype index) const;
    std::string_view memberName(qsizetype index) const;
    QString memberNameString(qsizetype index) const;
    JsonView memberValue(qsizetype index) const;
    // The member with exactly this key (case-sensitive), or a missing view.
    JsonView member(std::string_view key) const;
    // The same, trying the member at `position` first and leaving `position` just after the one
    // found: records read their keys in the order they are written, so a lookup is mostly one compare.
    JsonView member(std::string_view key, qsizetype &position) const;

    const rapidjson::Value *raw() const { return m_value; }

private:
    // The kind is read once, where the parser's types are known, so that the tests above stay inline.
    enum class Kind : unsigned char { Missing, Null, Bool, Number, String, Array, Object };

    const rapidjson::Value *m_value = nullptr;
    Kind m_kind = Kind::Missing;
};

// Owns one parsed JSON text.
class JsonDocument {
public:
    JsonDocument(JsonDocument &&) noexcept;
    JsonDocument &operator=(JsonDocument &&) noexcept;
    ~JsonDocument();

    // The parser's own description of the fault goes to *error when the text is not JSON.
    static std::optional<JsonDocument> parse(QByteArrayView bytes, QString *error = nullptr);

    JsonView root() const;

private:
    JsonDocument();
    QByteArray m_text; // parsed in place: the document's strings point into it
    std::unique_ptr<rapidjson::Document> m_document;
};

} // namespace lumora
