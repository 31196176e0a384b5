#pragma once

#include "model/Quadrant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

// What one typed quick-entry line says about the task it describes.
struct QuickEntryResult {
    QString title;
    std::optional<QDateTime> when;
    std::optional<QDateTime> deadline; // no mark sets it; kept so a result maps onto a task one to one
    std::optional<QString> importance; // "high" or "low"
    std::optional<QString> urgency;    // "high" or "low"
    std::optional<Quadrant> quadrant;
    QStringList tags;                   // without "#", in order of appearance, duplicates kept
    std::optional<QString> projectPath; // may be present and empty (a bare ">")

    // Whether the line said anything beyond its title. The quadrant is not consulted: a quadrant mark
    // always sets both axes too.
    bool hasStructuredContent() const;

    bool operator==(const QuickEntryResult &) const = default;
};

} // namespace lumora
