#pragma once

#include "json/JsonReader.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace lumora {

// What the create of a new synced record sends of a field.
enum class OnCreate : unsigned char {
    Omitted,     // left to the server
    Sent,        // always, an absent optional as null
    SentWhenSet, // only when it holds something: a present optional (the empty text too), true, a list with items
};

// How a patch (key → value, null asking for the field to be cleared) changes the local copy of a field.
enum class OnPatch : unsigned char {
    Kept,           // never changed here
    Taken,          // a value of the field's kind replaces it, null clears an optional one, any other kind leaves it
    TakenOrCleared, // an optional one only: a value of its kind sets it, anything else clears it
};

// One field of a record: the JSON key it travels under and the member that holds it, and for the
// synced records what their writes do with it. A record's key table is a tuple of these, in the order
// the record writes its keys.
template <typename Record, typename T> struct RecordField {
    std::string_view key;
    T Record::*member;
    OnCreate onCreate = OnCreate::Omitted;
    OnPatch onPatch = OnPatch::Kept;
};

template <typename Record, typename T>
constexpr RecordField<Record, T> field(std::string_view key, T Record::*member, OnCreate onCreate = OnCreate::Omitted,
                                       OnPatch onPatch = OnPatch::Kept)
{
    return {key, member, onCreate, onPatch};
}

namespace detail {

template <typename T> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};

// A strict field: an optional one may be missing or null, any other must be present; a present
// value must be accepted by the field's type.
template <typename T> bool readStrictField(const JsonReader &reader, std::string_view key, T &out)
{
    const JsonView found = reader.find(key);
    if constexpr (IsOptional<T>::value) {
        if (found.isNull()) {
            out.reset();
            return true;
        }
        std::optional<typename T::value_type> decoded =
            JsonCodec<typename T::value_type>::decode(found, reader.style());
        if (!decoded)
            return false;
        out = std::move(*decoded);
        return true;
    } else {
        if (found.isNull())
            return false;
        std::optional<T> decoded = JsonCodec<T>::decode(found, reader.style());
        if (!decoded)
            return false;
        out = std::move(*decoded);
        return true;
    }
}

// The position of `name` among the keys, searched from `from` round to it again; keys.size() if none.
template <std::size_t N>
std::size_t fieldIndex(const std::array<std::string_view, N> &keys, std::string_view name, std::size_t from)
{
    for (std::size_t n = 0, i = from < N ? from : 0; n < N; ++n, i = i + 1 < N ? i + 1 : 0) {
        const std::string_view key = keys[i];
        if (key.size() != name.size())
            continue;
        std::size_t k = 0;
        while (k < key.size() && key[k] == name[k])
            ++k;
        if (k == key.size())
            return i;
    }
    return N;
}

std::string camelCaseKey(std::string_view snakeCaseKey);

// Decodes into `out`, leaving it as it was when the value is rejected.
template <typename T> void decodeInto(JsonView value, DecoderStyle style, T &out)
{
    if constexpr (requires { JsonCodec<T>::decodeInto(value, style, out); }) {
        JsonCodec<T>::decodeInto(value, style, out);
    } else if (std::optional<T> decoded = JsonCodec<T>::decode(value, style)) {
        out = std::move(*decoded);
    }
}

// Calls `f` with the field at `index` of the table.
template <typename... Fields, typename F> void forField(const std::tuple<Fields...> &fields, std::size_t index, F &&f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((index == I ? (f(std::get<I>(fields)), true) : false) || ...);
    }
    (std::index_sequence_for<Fields...>{});
}

} // namespace detail

// Tolerant decoding: every field is read on its own; a key that is missing, null or holds a value the
// field does not accept leaves the value the record was default-constructed with, which is therefore
// the field's default. Absent only when the value is not an object.
//
// The object's members are walked once and each is matched to its field, so a record costs one
// pass over what was sent rather than one search per field. As with JsonReader, keys match exactly;
// with DecoderStyle::SnakeCase a key is also matched after conversion to camelCase, and a key that
// was sent in camelCase wins over a converted one. Of keys sent twice, the first counts.
template <typename Record, typename... Fields>
std::optional<Record> decodeTolerant(JsonView json, DecoderStyle style, const std::tuple<Fields...> &fields)
{
    if (!json.isObject())
        return std::nullopt;
    constexpr std::size_t count = sizeof...(Fields);
    const std::array<std::string_view, count> keys =
        std::apply([](const auto &...f) { return std::array<std::string_view, count>{f.key...}; }, fields);
    Record record;
    std::bitset<count> exact;     // fields that took the value of their own key
    std::bitset<count> converted; // fields that took the value of a converted snake_case key
    std::size_t next = 0;         // members usually come in the fields' order
    std::string camelCase;        // reused, so converting a record's keys allocates once at most
    for (const JsonMember member : json.members()) {
        std::size_t index = detail::fieldIndex(keys, member.name, next);
        const bool isExact = index < count;
        if (!isExact && style == DecoderStyle::SnakeCase && member.name.find('_') != std::string_view::npos) {
            snakeCaseToCamelCase(member.name, camelCase);
            index = detail::fieldIndex(keys, camelCase, 0);
        }
        if (index >= count || exact[index] || (!isExact && converted[index]))
            continue;
        // A camelCase key replaces what a converted one gave: start again from the default.
        const bool replacing = converted[index];
        (isExact ? exact : converted).set(index);
        next = index + 1;
        detail::forField(fields, index, [&](const auto &f) {
            if (replacing)
                record.*(f.member) = Record{}.*(f.member);
            if (!member.value.isNull())
                detail::decodeInto(member.value, style, record.*(f.member));
        });
    }
    return record;
}

// Strict decoding: the record is absent as a whole when the value is not an object, a non-optional
// field is missing or null, or any present value is not accepted by its field.
template <typename Record, typename... Fields>
std::optional<Record> decodeStrict(JsonView json, DecoderStyle style, const std::tuple<Fields...> &fields)
{
    const JsonReader reader(json, style);
    if (!reader.isObject())
        return std::nullopt;
    Record record;
    const bool complete = std::apply(
        [&](const auto &...f) { return (detail::readStrictField(reader, f.key, record.*(f.member)) && ...); }, fields);
    if (!complete)
        return std::nullopt;
    return record;
}

namespace detail {

// Declared together so that each can reach the others, whatever nests in what.
template <typename T> size_t hashOf(const T &value, size_t seed);
template <typename T> size_t hashOf(const std::optional<T> &value, size_t seed);
template <typename T> size_t hashOf(const QList<T> &values, size_t seed);
template <typename T> size_t hashOf(const QMap<QString, T> &entries, size_t seed);

template <typename T> size_t hashOf(const std::optional<T> &value, size_t seed)
{
    return value ? hashOf(*value, ::qHash(true, seed)) : ::qHash(false, seed);
}

template <typename T> size_t hashOf(const QList<T> &values, size_t seed)
{
    seed = ::qHash(values.size(), seed);
    for (const T &value : values)
        seed = hashOf(value, seed);
    return seed;
}

// A QMap keeps its entries in key order, so equal maps give equal hashes whatever order they came in.
template <typename T> size_t hashOf(const QMap<QString, T> &entries, size_t seed)
{
    seed = ::qHash(entries.size(), seed);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        seed = hashOf(it.value(), ::qHash(it.key(), seed));
    return seed;
}

// Qt's own hashes for its types and numbers, and ours (found by argument-dependent lookup) for records.
template <typename T> size_t hashOf(const T &value, size_t seed)
{
    using ::qHash;
    return qHash(value, seed);
}

} // namespace detail

// A hash that agrees with a record's ==: every field of its key table, in table order.
template <typename Record, typename... Fields>
size_t hashFields(const Record &record, const std::tuple<Fields...> &fields, size_t seed)
{
    std::apply([&](const auto &...f) { ((seed = detail::hashOf(record.*(f.member), seed)), ...); }, fields);
    return seed;
}

// One object with every field under its key in table order; absent optional fields are left out.
template <typename Record, typename... Fields>
void encodeFields(JsonWriter &writer, const Record &record, const std::tuple<Fields...> &fields)
{
    writer.startObject();
    std::apply([&](const auto &...f) { (writer.field(f.key, record.*(f.member)), ...); }, fields);
    writer.endObject();
}

// Calls `f` with std::integral_constant<std::size_t, I>() for each field I of the table in table order,
// so that `f` reaches the field as a constant, std::get<I>(fields), and can choose by its rules.
template <const auto &fields, typename F> void forEachField(F &&f)
{
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (f(std::integral_constant<std::size_t, I>()), ...);
    }
    (std::make_index_sequence<count>());
}

// The table's keys as texts, in table order, made once.
template <const auto &fields> const auto &fieldKeys()
{
    static const auto keys = std::apply(
        [](const auto &...f) { return std::array{QString::fromLatin1(f.key.data(), qsizetype(f.key.size()))...}; },
        fields);
    return keys;
}

} // namespace lumora
