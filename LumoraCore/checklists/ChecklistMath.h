#pragma once

#include "checklists/ChecklistRecords.h"

#include <QList>
#include <QString>

namespace lumora {

struct ChecklistProgress {
    qint64 done = 0;
    qint64 total = 0;
    qint64 percent = 0;

    bool operator==(const ChecklistProgress &) const = default;
};

struct ChecklistGroup {
    QString category;
    QList<ChecklistEntry> items;

    bool operator==(const ChecklistGroup &) const = default;
};

namespace ChecklistMath {

// Counts read the `checked` and `na` flags as they stand (an entry may carry both).
ChecklistHeatmap heatmap(const QList<ChecklistEntry> &entries);
ChecklistProgress progress(const QList<ChecklistEntry> &entries);
// The same from the entries' counts, for a screen that keeps them.
ChecklistProgress progress(const ChecklistHeatmap &counts);

// Groups by category ("其他" for none; the empty text is a group of its own), the group with the
// most checked entries first; equal groups keep the order in which their category first occurs.
QList<ChecklistGroup> grouped(const QList<ChecklistEntry> &entries);

// Essential entries first, optional last; then by sort order, then by id.
QList<ChecklistEntry> sorted(QList<ChecklistEntry> entries);

ChecklistItemStatus nextStatus(ChecklistItemStatus status);

QString exportMarkdown(const ChecklistList &list, const QList<ChecklistEntry> &entries);

} // namespace ChecklistMath
} // namespace lumora
