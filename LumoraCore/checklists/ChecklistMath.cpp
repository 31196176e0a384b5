/*
 * Computes what a checklist screen shows from the entries alone: counts, percentage, groups, order
 * and a Markdown export. heatmap() does the counting for both progress() and exportMarkdown(), and
 * the export takes its sections from grouped(). grouped() keeps entries in the order they came in
 * and does not call sorted(), so a caller that wants them by priority must sort first. The
 * functions work on their arguments and share no state.
 */
#include "checklists/ChecklistMath.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace lumora::ChecklistMath {

ChecklistHeatmap heatmap(const QList<ChecklistEntry> &entries)
{
    const auto checked = std::count_if(entries.cbegin(), entries.cend(), [](const auto &e) { return e.checked; });
    const auto na = std::count_if(entries.cbegin(), entries.cend(), [](const auto &e) { return e.na; });
    return ChecklistHeatmap(entries.size(), checked, na);
}

ChecklistProgress progress(const QList<ChecklistEntry> &entries)
{
    return progress(heatmap(entries));
}

ChecklistProgress progress(const ChecklistHeatmap &counts)
{
    // An empty list gives all zeros and avoids dividing by zero.
    if (counts.total == 0)
        return {};
    // Entries marked as not needed stay in the total. Rounding is to the nearest whole, halves up:
    // 2 of 3 gives 67, and 199 of 200 is 99.5 and gives 100 although one entry is still open.
    return {counts.checked, counts.total, qint64(std::round(double(counts.checked) / double(counts.total) * 100.0))};
}

QList<ChecklistGroup> grouped(const QList<ChecklistEntry> &entries)
{
    QList<ChecklistGroup> groups;
    QList<qint64> checkedCounts;
    // Maps a category to its position, which is the same in groups and checkedCounts; both must
    // grow together.
    QHash<QString, qsizetype> indexByName;
    for (const ChecklistEntry &entry : entries) {
        const QString name = entry.category.value_or(u"其他"_qs);
        auto found = indexByName.constFind(name);
        if (found == indexByName.cend()) {
            found = indexByName.insert(name, groups.size());
            groups.append({name, {}});
            checkedCounts.append(0);
        }
        groups[*found].items.append(entry);
        if (entry.checked)
            ++checkedCounts[*found];
    }
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of the groups, because the counts are found by original
    // position. The stable sort keeps first-seen order on a tie: checked counts 1, 3, 1 give the
    // order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return checkedCounts[a] > checkedCounts[b]; });
    QList<ChecklistGroup> result;
    result.reserve(groups.size());
    for (qsizetype i : order)
        result.append(std::move(groups[i]));
    return result;
}

QList<ChecklistEntry> sorted(QList<ChecklistEntry> entries)
{
    // Tuples compare from left to right, so the sort order matters only within one priority and
    // the id only within one sort order.
    const auto key = [](const ChecklistEntry &e) {
        return std::tuple(sortWeight(e.priorityValue()), e.sortOrder, e.id);
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const ChecklistEntry &a, const ChecklistEntry &b) { return key(a) < key(b); });
    return entries;
}

ChecklistItemStatus nextStatus(ChecklistItemStatus status)
{
    // Tapping through runs unchecked, checked, na and back to unchecked.
    switch (status) {
    case ChecklistItemStatus::unchecked:
        return ChecklistItemStatus::checked;
    case ChecklistItemStatus::checked:
        return ChecklistItemStatus::na;
    case ChecklistItemStatus::na:
        break;
    }
    return ChecklistItemStatus::unchecked;
}

namespace {

QString entryLine(const ChecklistEntry &entry)
{
    // The not-needed mark has the shape of the other two, with its own sign between the brackets.
    QString line = u"- "_qs + (entry.na ? u"[-]"_qs : entry.checked ? u"[x]"_qs : u"[ ]"_qs);
    // With all parts present a line reads "- [x] 🔋 Charger _(2)_". The not-needed mark wins over
    // the checked one, as in ChecklistEntry::status().
    if (entry.emoji)
        line += u' ' + *entry.emoji;
    line += u' ' + entry.content;
    if (entry.quantity)
        line += u" _("_qs + *entry.quantity + u")_"_qs;
    return line;
}

} // namespace

QString exportMarkdown(const ChecklistList &list, const QList<ChecklistEntry> &entries)
{
    QStringList lines{u"# "_qs + list.name};
    if (list.destination && !list.destination->isEmpty())
        lines << u"📍 "_qs + *list.destination;
    // One date is enough for the line; the missing side stays blank, as in "📅 2030-05-01 → ".
    if (list.startDate || list.endDate)
        lines << u"📅 "_qs + list.startDate.value_or(QString()) + u" → "_qs + list.endDate.value_or(QString());
    const ChecklistHeatmap counts = heatmap(entries);
    lines << u"✅ "_qs + QString::number(counts.checked) + u" 带 | ⊘ "_qs + QString::number(counts.na) +
                 u" 不需要 | ☐ "_qs + QString::number(counts.pending) + u" 待办 | 共 "_qs +
                 QString::number(counts.total) + u" 项"_qs;
    for (const ChecklistGroup &group : grouped(entries)) {
        // The empty string becomes the blank line before each heading.
        lines << QString() << u"## "_qs + group.category;
        for (const ChecklistEntry &entry : group.items)
            lines << entryLine(entry);
    }
    return lines.join(u'\n');
}

} // namespace lumora::ChecklistMath
