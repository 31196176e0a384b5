#pragma once

#include "json/JsonReader.h"

#include <QString>

#include <optional>

namespace lumora {

// A savings goal, only read (the dashboard shows it). Decodes tolerantly from camelCase keys: a missing,
// null or mistyped value gives the default below.
struct FinanceGoal {
    QString id{};
    QString name{};
    std::optional<QString> icon{};
    std::optional<QString> color{};    // hexadecimal colour text
    double targetAmount = 0;           // yuan
    double currentAmount = 0;          // yuan
    std::optional<QString> deadline{}; // day key
    std::optional<QString> note{};
    std::optional<QString> createdAt{};

    bool operator==(const FinanceGoal &) const = default;
    static std::optional<FinanceGoal> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

size_t qHash(const FinanceGoal &goal, size_t seed = 0);

} // namespace lumora
