#pragma once

#include "checklists/ChecklistRecords.h"

#include <QString>

namespace lumora {

// The texts of one card of the lists grid, as the server sent them (days are not reformatted). A line
// that is not shown is the empty text.
struct ChecklistCard {
    QString icon; // the scenario's emoji
    QString name;
    QString destinationLine; // "📍 " and the destination, when there is one
    QString dateLine;        // "📅 " and the start day, then " → " and the end day when there is one
    QString countText;       // done "/" total
    QString percentText;     // the progress as sent, "%" after it (120 stays "120%")

    bool operator==(const ChecklistCard &) const = default;

    static ChecklistCard of(const ChecklistList &list);
};

// The share of the track a progress bar fills, clamped to the track: 0 to 1.
double progressFraction(qint64 progress);
// The width of the bar's fill on a track of that width: the share, but never less than a 2 pt stub.
double progressFillWidth(qint64 progress, double trackWidth);

} // namespace lumora
