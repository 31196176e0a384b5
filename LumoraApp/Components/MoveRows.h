#pragma once

#include <QList>

#include <algorithm>
#include <optional>

namespace lumora {

// A list's drag reorder: the rows at `fromOffsets` are taken out and put, in their order, before the row
// that stood at `toOffset` (the list's size puts them last). Offsets that do not fit the list (the list
// changed under the drag) give nothing, so the caller changes nothing and sends nothing.
template <typename T>
std::optional<QList<T>> applyMove(const QList<T> &list, QList<qsizetype> fromOffsets, qsizetype toOffset)
{
    if (fromOffsets.isEmpty() || toOffset < 0 || toOffset > list.size())
        return std::nullopt;
    std::sort(fromOffsets.begin(), fromOffsets.end());
    fromOffsets.erase(std::unique(fromOffsets.begin(), fromOffsets.end()), fromOffsets.end());
    if (fromOffsets.front() < 0 || fromOffsets.back() >= list.size())
        return std::nullopt;
    QList<T> moved;
    QList<T> rest;
    qsizetype insertAt = 0;
    for (qsizetype i = 0, next = 0; i < list.size(); ++i) {
        if (next < fromOffsets.size() && fromOffsets[next] == i) {
            moved.append(list[i]);
            ++next;
        } else {
            if (i < toOffset)
                ++insertAt;
            rest.append(list[i]);
        }
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        rest.insert(insertAt + i, moved[i]);
    return rest;
}

// The destination of a drop that puts the row from position `from` at position `to`, in applyMove's terms.
inline qsizetype moveDestination(qsizetype from, qsizetype to)
{
    return to > from ? to + 1 : to;
}

} // namespace lumora
