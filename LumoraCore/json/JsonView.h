#pragma once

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
    explicit JsonView(const rapidjson::Value *value) : m_value(value) {}

    bool isMissing() const { return m_value == nullptr; }
    bool isNull() const; // missing or JSON null
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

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

    const rapidjson::Value *raw() const { return m_value; }

private:
    const rapidjson::Value *m_value = nullptr;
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
    std::unique_ptr<rapidjson::Document> m_document;
};

} // namespace lumora
