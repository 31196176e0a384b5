#pragma once

#include "json/JsonWriter.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace lumora {

template <typename T>
concept JsonEncodable = requires(JsonWriter &writer, const T &value)
{
    JsonCodec<T>::encode(writer, value);
};

// A request body whose type is hidden: it keeps a copy of the value and writes exactly that value's JSON.
class AnyEncodable {
public:
    template <JsonEncodable T>
    requires(!std::same_as<std::remove_cvref_t<T>, AnyEncodable>) explicit AnyEncodable(T value)
        : m_encodeFunc([value = std::move(value)](JsonWriter &writer) { JsonCodec<T>::encode(writer, value); })
    {
    }

    void toJson(JsonWriter &writer) const { m_encodeFunc(writer); }

private:
    std::function<void(JsonWriter &)> m_encodeFunc;
};

} // namespace lumora
