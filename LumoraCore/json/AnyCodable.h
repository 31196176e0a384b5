#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>

namespace lumora {

// One free-form JSON value held as read: null, a flag, a whole number, any other number, a text, a
// list or a map (whose keys stay exactly as sent, in any decoder style). Decoding never fails.
// Two values are equal when their renderings are, so the integer 1 equals the text "1" while the
// integer 2 differs from the double 2.0 (rendered "2.0"). Only a record's field holds one; bodies and
// answers are JSONValue trees, which have neither the integers nor the equality.
struct AnyCodable {
    using List = QList<AnyCodable>;
    using Map = QMap<QString, AnyCodable>;
    using Value = std::variant<std::nullptr_t, bool, qint64, double, QString, List, Map>;

    Value value = nullptr;

    AnyCodable() = default;
    explicit AnyCodable(Value v) : value(std::move(v)) {}

    // Integers as decimal digits; doubles in the shortest form that reads back the same, always with
    // a fraction or an exponent; flags as true/false; texts as themselves; null as <null>. Lists and
    // maps render every element, each prefixed with its length so that different contents never
    // render alike; maps in key order.
    QString rendering() const;

    friend bool operator==(const AnyCodable &a, const AnyCodable &b) { return a.rendering() == b.rendering(); }

    static std::optional<AnyCodable> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

size_t qHash(const AnyCodable &value, size_t seed = 0);

} // namespace lumora
