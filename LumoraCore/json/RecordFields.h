#pragma once

#include "json/JsonReader.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace lumora {

// One field of a record: the JSON key it travels under and the member that holds it. A record's
// key table is a tuple of these, in the order the record writes its keys.
template <typename Record, typename T> struct RecordField {
    std::string_view key;
    T Record::*member;
};

template <typename Record, typename T> constexpr RecordField<Record, T> field(std::string_view key, T Record::*member)
{
    return {key, member};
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

} // namespace detail

// Tolerant decoding: every field is read on its own; a key that is missing, null or holds a value the
// field does not accept leaves the value the record was default-constructed with, which is therefore
// the field's default. Absent only when the value is not an object.
template <typename Record, typename... Fields>
std::optional<Record> decodeTolerant(JsonView json, DecoderStyle style, const std::tuple<Fields...> &fields)
{
    const JsonReader reader(json, style);
    if (!reader.isObject())
        return std::nullopt;
    Record record;
    std::apply(
        [&](const auto &...f) { ((record.*(f.member) = reader.value(f.key, std::move(record.*(f.member)))), ...); },
        fields);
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

// One object with every field under its key in table order; absent optional fields are left out.
template <typename Record, typename... Fields>
void encodeFields(JsonWriter &writer, const Record &record, const std::tuple<Fields...> &fields)
{
    writer.startObject();
    std::apply([&](const auto &...f) { (writer.field(f.key, record.*(f.member)), ...); }, fields);
    writer.endObject();
}

} // namespace lumora
