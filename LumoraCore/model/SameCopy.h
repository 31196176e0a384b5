#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <tuple>
#include <type_traits>

namespace lumora {

// Whether two values are copies of one value: each text and list shares its storage with the other's
// and every other field is equal, so the two are equal. Equal values need not be copies (two texts read
// apart); == tells those. Copying a document copies its records this way, and telling a copy takes a
// few comparisons of addresses, where comparing takes a call for each text.
namespace detail {

// Each is a few instructions, worth having in place: a document has a hundred thousand texts.
[[gnu::always_inline]] inline bool sameCopy(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

template <typename T> [[gnu::always_inline]] inline bool sameCopy(const QList<T> &a, const QList<T> &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

template <typename T> [[gnu::always_inline]] inline bool sameCopy(const std::optional<T> &a, const std::optional<T> &b)
{
    return a.has_value() == b.has_value() && (!a || sameCopy(*a, *b));
}

template <typename T>
requires std::is_arithmetic_v<T>
[[gnu::always_inline]] inline bool sameCopy(T a, T b)
{
    return a == b;
}

} // namespace detail

// Over every field of a record's key table (which holds all of its fields: its hash agrees with ==).
template <typename Record, typename... Fields>
bool sameCopyFields(const Record &a, const Record &b, const std::tuple<Fields...> &fields)
{
    return std::apply([&](const auto &...f) { return (detail::sameCopy(a.*(f.member), b.*(f.member)) && ...); },
                      fields);
}

} // namespace lumora
