#pragma once

#include "json/DecoderStyle.h"
#include "json/JsonView.h"
#include "json/JsonWriter.h"

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// The keyed container that hand-written decoders read through (records with a key table decode by
// the same rules in RecordFields.h). A key that is missing, null or holds a value its field type
// does not accept gives the field's default; nothing is converted between JSON kinds. With
// DecoderStyle::SnakeCase the object's keys are matched after conversion to camelCase (a key written
// exactly in camelCase wins over a converted one). Of keys sent twice, the first counts.
class JsonReader {
public:
    JsonReader(JsonView object, DecoderStyle style);

    DecoderStyle style() const { return m_style; }
    bool isObject() const { return m_object.isObject(); }
    JsonView object() const { return m_object; }

    // The value under the key, or a missing view.
    JsonView find(std::string_view key) const;

    template <typename T> T value(std::string_view key, T fallback) const
    {
        const JsonView found = find(key);
        if (found.isNull())
            return fallback;
        if (std::optional<T> decoded = JsonCodec<T>::decode(found, m_style))
            return std::move(*decoded);
        return fallback;
    }

    template <typename T> std::optional<T> optional(std::string_view key) const
    {
        return value<std::optional<T>>(key, std::nullopt);
    }

private:
    JsonView m_object;
    DecoderStyle m_style;
    mutable JsonView::MemberCursor m_cursor;                       // where the next key is expected
    std::vector<std::pair<std::string, JsonView>> m_convertedKeys; // only for SnakeCase
};

// Records decode with `static std::optional<T> fromJson(JsonView, DecoderStyle)` (absent only when the
// value is not an object) and encode with `void toJson(JsonWriter &) const`.
template <typename T>
concept JsonRecord = requires(JsonView view, DecoderStyle style, const T &record, JsonWriter &writer)
{
    {
        T::fromJson(view, style)
        } -> std::same_as<std::optional<T>>;
    record.toJson(writer);
};

template <> struct JsonCodec<QString> {
    static std::optional<QString> decode(JsonView v, DecoderStyle) { return v.toString(); }
    // Straight into the field, without a temporary: texts are most of a document.
    static bool decodeInto(JsonView v, DecoderStyle, QString &out) { return v.readString(out); }
    static void encode(JsonWriter &w, const QString &s) { w.string(s); }
};

template <> struct JsonCodec<bool> {
    static std::optional<bool> decode(JsonView v, DecoderStyle) { return v.toBool(); }
    static void encode(JsonWriter &w, bool b) { w.boolean(b); }
};

template <> struct JsonCodec<qint64> {
    static std::optional<qint64> decode(JsonView v, DecoderStyle) { return v.toInt64(); }
    static void encode(JsonWriter &w, qint64 n) { w.int64(n); }
};

template <> struct JsonCodec<double> {
    static std::optional<double> decode(JsonView v, DecoderStyle) { return v.toDouble(); }
    static void encode(JsonWriter &w, double n) { w.number(n); }
};

template <JsonRecord T> struct JsonCodec<T> {
    static std::optional<T> decode(JsonView v, DecoderStyle style) { return T::fromJson(v, style); }
    static void encode(JsonWriter &w, const T &record) { record.toJson(w); }
};

// Null (or a rejected value) is an absent optional; as a list element null is accepted as absent.
template <typename T> struct JsonCodec<std::optional<T>> {
    static std::optional<std::optional<T>> decode(JsonView v, DecoderStyle style)
    {
        if (v.isNull())
            return std::optional<T>();
        return std::optional<T>(JsonCodec<T>::decode(v, style));
    }
    static bool decodeInto(JsonView v, DecoderStyle style, std::optional<T> &out) requires requires(T &value)
    {
        JsonCodec<T>::decodeInto(v, style, value);
    }
    {
        if (!out)
            out.emplace();
        if (v.isNull() || !JsonCodec<T>::decodeInto(v, style, *out))
            out.reset();
        return true;
    }
    static void encode(JsonWriter &w, const std::optional<T> &value)
    {
        if (value)
            JsonCodec<T>::encode(w, *value);
        else
            w.null();
    }
};

// A list is accepted only when every element is; one rejected element rejects the whole list.
template <typename T> struct JsonCodec<QList<T>> {
    static std::optional<QList<T>> decode(JsonView v, DecoderStyle style)
    {
        if (!v.isArray())
            return std::nullopt;
        QList<T> items;
        items.reserve(v.size());
        for (const JsonView element : v.elements()) {
            std::optional<T> item = JsonCodec<T>::decode(element, style);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return items;
    }
    static void encode(JsonWriter &w, const QList<T> &items)
    {
        w.startArray();
        for (const T &item : items)
            JsonCodec<T>::encode(w, item);
        w.endArray();
    }
};

// A dictionary field: the keys stay exactly as the server wrote them, in any decoder style.
template <typename T> struct JsonCodec<QMap<QString, T>> {
    static std::optional<QMap<QString, T>> decode(JsonView v, DecoderStyle style)
    {
        if (!v.isObject())
            return std::nullopt;
        QMap<QString, T> map;
        for (const JsonMember member : v.members()) {
            std::optional<T> item = JsonCodec<T>::decode(member.value, style);
            if (!item)
                return std::nullopt;
            map.insert(member.nameString(), std::move(*item));
        }
        return map;
    }
    static void encode(JsonWriter &w, const QMap<QString, T> &map)
    {
        w.startObject();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            w.key(QStringView(it.key()));
            JsonCodec<T>::encode(w, it.value());
        }
        w.endObject();
    }
};

// Decodes a whole record from JSON text; absent when the text is not JSON or not an object.
template <JsonRecord T>
std::optional<T> decodeRecord(QByteArrayView bytes, DecoderStyle style, QString *error = nullptr)
{
    std::optional<JsonDocument> document = JsonDocument::parse(bytes, error);
    if (!document)
        return std::nullopt;
    return T::fromJson(document->root(), style);
}

template <typename T> QByteArray encodeJson(const T &value)
{
    JsonWriter writer;
    writer.value(value);
    return writer.take();
}

} // namespace lumora
