#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace lumora {

// An enumeration's value and a text it goes by (its raw value, or a label).
template <typename E> struct EnumText {
    E value;
    QStringView text;
};

template <typename E, std::size_t N> QString textOf(const std::array<EnumText<E>, N> &table, E value)
{
    for (const EnumText<E> &entry : table) {
        if (entry.value == value)
            return entry.text.toString();
    }
    return {};
}

// Only the exact text is accepted (case counts).
template <typename E, std::size_t N> std::optional<E> valueOf(const std::array<EnumText<E>, N> &table, QStringView text)
{
    for (const EnumText<E> &entry : table) {
        if (entry.text == text)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace lumora
