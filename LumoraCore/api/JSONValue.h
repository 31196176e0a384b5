#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <concepts>
#include <cstddef>
#include <optional>
#include <variant>

namespace lumora {

// An in-memory JSON tree: the form in which request bodies are built, sent and queued. Every number is a
// double; there is deliberately no equality (two bodies are compared by their canonical text).
class JSONValue {
public:
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;
    enum class Kind { Bool, Number, String, Array, Object, Null };

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    template <std::same_as<bool> Flag> explicit JSONValue(Flag flag) : m_value(flag) {}
    explicit JSONValue(double number) : m_value(number) {}
    explicit JSONValue(QString text) : m_value(std::move(text)) {}
    explicit JSONValue(Array items) : m_value(std::move(items)) {}
    explicit JSONValue(Object members) : m_value(std::move(members)) {}

    // A loosely typed value as request bodies are assembled: an invalid QVariant or nullptr is null;
    // bool, int, qint64, double, QString, lists (QVariantList, QStringList) and maps (QVariantMap,
    // QVariantHash) convert; anything else (a date, a float, an unsigned integer...) throws an APIError
    // "无法编码的请求体类型：" with the type's name.
    static JSONValue fromAny(const QVariant &value);

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    std::optional<bool> toBool() const;
    std::optional<double> toNumber() const;
    std::optional<QString> toString() const;
    const Array *array() const { return std::get_if<Array>(&m_value); }
    const Object *object() const { return std::get_if<Object>(&m_value); }

    // The canonical text: numbers always with a fraction or an exponent (3.0, 0.5, 1e+16), texts bare,
    // object keys in code-point order and unquoted, e.g. {a:[true,x],b:1.0}.
    QString debugString() const;

    // Reads any JSON value; kinds are kept as parsed (the number 1 stays a number).
    static std::optional<JSONValue> fromJson(JsonView json, DecoderStyle style = DecoderStyle::Plain);
    // Whole numbers are written without a fraction; a non-finite number leaves the writer not ok().
    void toJson(JsonWriter &writer) const;

private:
    // In the order of Kind.
    std::variant<bool, double, QString, Array, Object, std::monostate> m_value{std::monostate()};
};

} // namespace lumora
