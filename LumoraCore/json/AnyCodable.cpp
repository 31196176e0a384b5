/*
 * Decodes, writes and renders free-form JSON values. Decoding tries one kind after another and
 * ends at null, while rendering and writing visit the variant's current alternative and recurse
 * through lists and maps. Equality and hash both rest on the rendering, so changing its form
 * changes which values count as equal.
 */
#include "json/AnyCodable.h"

#include <QHashFunctions>

#include <charconv>

namespace lumora {

namespace {

QString renderDouble(double d)
{
    // The shortest form of a double takes at most 24 characters, so the buffer has room for any
    // value.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // The "n" recognises "nan" and "inf", which get no fraction; "2" becomes "2.0" and "1e+30"
    // stays.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
        text += u".0";
    return text;
}

// The length tells where a part ends: the list of "a" and "b" renders as "[1:a1:b]", the list of
// the single text "a1:b" as "[4:a1:b]".
void appendPart(QString &out, const QString &part)
{
    out += QString::number(part.size());
    out += u':';
    out += part;
}

} // namespace

QString AnyCodable::rendering() const
{
    struct Render {
        QString operator()(std::nullptr_t) const { return u"<null>"_qs; }
        QString operator()(bool b) const { return b ? u"true"_qs : u"false"_qs; }
        QString operator()(qint64 n) const { return QString::number(n); }
        QString operator()(double d) const { return renderDouble(d); }
        QString operator()(const QString &s) const { return s; }
        QString operator()(const List &list) const
        {
            QString out = u"["_qs;
            for (const AnyCodable &item : list)
                appendPart(out, item.rendering());
            return out + u']';
        }
        QString operator()(const Map &map) const
        {
            QString out = u"{"_qs;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                appendPart(out, it.key());
                appendPart(out, it.value().rendering());
            }
            return out + u'}';
        }
    };
    return std::visit(Render{}, value);
}

std::optional<AnyCodable> AnyCodable::fromJson(JsonView json, DecoderStyle style)
{
    if (std::optional<bool> flag = json.toBool())
        return AnyCodable(*flag);
    // Whole numbers must be tried before doubles, or the integer 2 would be held as a double and
    // render as "2.0".
    if (std::optional<qint64> whole = json.toInt64())
        return AnyCodable(*whole);
    if (std::optional<double> number = json.toDouble())
        return AnyCodable(*number);
    if (std::optional<QString> text = json.toString())
        return AnyCodable(std::move(*text));
    // The list and map codecs call back into this function for each element, and as it never
    // returns an absent value, no element can make them reject the container.
    if (std::optional<List> list = JsonCodec<List>::decode(json, style))
        return AnyCodable(std::move(*list));
    if (std::optional<Map> map = JsonCodec<Map>::decode(json, style))
        return AnyCodable(std::move(*map));
    return AnyCodable();
}

void AnyCodable::toJson(JsonWriter &writer) const
{
    struct Write {
        JsonWriter &w;
        void operator()(std::nullptr_t) const { w.null(); }
        void operator()(bool b) const { w.boolean(b); }
        void operator()(qint64 n) const { w.int64(n); }
        void operator()(double d) const { w.number(d); }
        void operator()(const QString &s) const { w.string(s); }
        void operator()(const List &list) const { w.value(list); }
        void operator()(const Map &map) const { w.value(map); }
    };
    std::visit(Write{writer}, value);
}

size_t qHash(const AnyCodable &value, size_t seed)
{
    return qHash(value.rendering(), seed);
}

} // namespace lumora
