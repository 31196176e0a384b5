/*
 * Converts a JSON tree from loosely typed QVariants or parsed JSON, and back out to written JSON
 * or a canonical text. fromAny() and fromJson() build the tree by recursion, children before the
 * parent is complete; toJson() and debugString() walk it the same way, choosing a branch by
 * kind(). The two outputs differ: the number 3 is written as 3 in JSON but reads 3.0 in the
 * canonical text, and object keys may come in another order.
 */
#include "api/JSONValue.h"

#include "api/APIError.h"
#include "util/CodePointOrder.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumora {

namespace {

// "QDateTime" stays, "lumora::Reminder" becomes "Reminder"; template arguments keep their own names.
QString unqualifiedTypeName(const QMetaType &type)
{
    const QString name = QString::fromLatin1(type.name());
    const qsizetype arguments = name.indexOf(u'<');
    // The scope is searched only up to the first '<': "lumora::Box<lumora::A>" gives
    // "Box<lumora::A>", while "QList<lumora::A>" has no scope before it and stays whole.
    const qsizetype scope = name.lastIndexOf(u"::", arguments < 0 ? -1 : arguments);
    return scope < 0 ? name : name.mid(scope + 2);
}

template <typename Map> JSONValue objectFromMap(const Map &map)
{
    JSONValue::Object members;
    // A hash iterates in no fixed order, but the members end up sorted by key in the QMap. A value
    // that fromAny() rejects throws out of here, and the partial object is dropped.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        members.insert(it.key(), JSONValue::fromAny(it.value()));
    return JSONValue(std::move(members));
}

// Shortest round-trip digits, always with a fraction or an exponent, so equal doubles give equal texts.
QString numberDebugText(double number)
{
    if (number == 0)
        number = 0; // -0.0 equals 0.0 and must read the same
    const double magnitude = std::abs(number);
    // 1e-4 gives 0.0001 and 1e15 gives 1000000000000000.0, while 1e16 gives 1e+16. The fixed range
    // also bounds the length of the text, so it fits the buffer. NaN and infinity fall outside the
    // range and take the scientific branch, so no ".0" is appended to them.
    const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), number,
                                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (fixed && !text.contains(u'.'))
        text += u".0";
    return text;
}

} // namespace

JSONValue JSONValue::fromAny(const QVariant &value)
{
    if (!value.isValid())
        return JSONValue();
    switch (value.metaType().id()) {
    case QMetaType::Nullptr:
        return JSONValue();
    case QMetaType::Bool:
        return JSONValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Beyond 2^53 an integer may not survive exactly: 9007199254740993 becomes
        // 9007199254740992.
        return JSONValue(double(value.toLongLong()));
    case QMetaType::Double:
        return JSONValue(value.toDouble());
    case QMetaType::QString:
        return JSONValue(value.toString());
    case QMetaType::QVariantList: {
        Array items;
        const QVariantList list = value.toList();
        items.reserve(list.size());
        for (const QVariant &item : list)
            items.push_back(fromAny(item));
        return JSONValue(std::move(items));
    }
    case QMetaType::QStringList: {
        Array items;
        const QStringList list = value.toStringList();
        items.reserve(list.size());
        for (const QString &item : list)
            items.push_back(JSONValue(item));
        return JSONValue(std::move(items));
    }
    case QMetaType::QVariantMap:
        return objectFromMap(value.toMap());
    case QMetaType::QVariantHash:
        return objectFromMap(value.toHash());
    default:
        throw APIError(std::nullopt, u"无法编码的请求体类型：" + unqualifiedTypeName(value.metaType()), QString());
    }
}

std::optional<bool> JSONValue::toBool() const
{
    if (const bool *flag = std::get_if<bool>(&m_value))
        return *flag;
    return std::nullopt;
}

std::optional<double> JSONValue::toNumber() const
{
    if (const double *number = std::get_if<double>(&m_value))
        return *number;
    return std::nullopt;
}

std::optional<QString> JSONValue::toString() const
{
    if (const QString *text = std::get_if<QString>(&m_value))
        return *text;
    return std::nullopt;
}

QString JSONValue::debugString() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_value) ? u"true"_qs : u"false"_qs;
    case Kind::Number:
        return numberDebugText(std::get<double>(m_value));
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Array: {
        QStringList parts;
        for (const JSONValue &item : std::get<Array>(m_value))
            parts.push_back(item.debugString());
        return u'[' + parts.join(u',') + u']';
    }
    case Kind::Object: {
        const Object &members = std::get<Object>(m_value);
        QStringList keys = members.keys();
        // QMap orders keys by UTF-16 unit, which puts U+1F600 (first unit D83D) before U+FF01; by
        // code point it comes after, hence the separate sort.
        std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return codePointLess(a, b); });
        QStringList parts;
        for (const QString &key : keys)
            parts.push_back(key + u':' + members.value(key).debugString());
        return u'{' + parts.join(u',') + u'}';
    }
    case Kind::Null:
        break;
    }
    return u"null"_qs;
}

std::optional<JSONValue> JSONValue::fromJson(JsonView json, DecoderStyle style)
{
    // Every branch returns a value or throws, so the nested results below are dereferenced without
    // a check. Whatever the tests leave over is read as an object.
    if (json.isNull())
        return JSONValue();
    if (const std::optional<bool> flag = json.toBool())
        return JSONValue(*flag);
    if (const std::optional<double> number = json.toDouble())
        return JSONValue(*number);
    if (std::optional<QString> text = json.toString())
        return JSONValue(std::move(*text));
    if (json.isArray()) {
        Array items;
        items.reserve(json.size());
        for (const JsonView element : json.elements())
            items.push_back(*fromJson(element, style));
        return JSONValue(std::move(items));
    }
    Object members;
    // When a name occurs twice, the member visited later replaces the earlier one.
    for (const JsonMember member : json.members())
        members.insert(member.nameString(), *fromJson(member.value, style));
    return JSONValue(std::move(members));
}

void JSONValue::toJson(JsonWriter &writer) const
{
    switch (kind()) {
    case Kind::Bool:
        writer.boolean(std::get<bool>(m_value));
        return;
    case Kind::Number: {
        // Below 2^53 every whole double is an exact integer, written as 3 rather than 3.0.
        const double number = std::get<double>(m_value);
        // The bound keeps the cast to qint64 in range. -0.0 passes and is written as 0, while 0.5,
        // 1e16 and NaN go to number().
        if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            writer.int64(qint64(number));
        else
            writer.number(number);
        return;
    }
    case Kind::String:
        writer.string(std::get<QString>(m_value));
        return;
    case Kind::Array:
        writer.startArray();
        for (const JSONValue &item : std::get<Array>(m_value))
            item.toJson(writer);
        writer.endArray();
        return;
    case Kind::Object: {
        const Object &members = std::get<Object>(m_value);
        writer.startObject();
        // Members go out in the map's key order, so the order in which they were inserted does not
        // affect the JSON.
        for (auto it = members.cbegin(); it != members.cend(); ++it) {
            writer.key(QStringView(it.key()));
            it.value().toJson(writer);
        }
        writer.endObject();
        return;
    }
    case Kind::Null:
        writer.null();
        return;
    }
}

} // namespace lumora
