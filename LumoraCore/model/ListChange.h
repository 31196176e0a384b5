#pragma once

#include <QList>

#include <algorithm>

namespace lumora {

// Where a list of records differs from the list it replaced, as one stretch: the records before
// `first` are equal to those at the same places of the old list, and so are the records from `newEnd`
// on to those of the old list from `oldEnd` on. Inside the stretch anything may have changed. An edit
// of one record is a stretch of one in both lists, an insert a stretch of none in the old list, a
// delete one of none in the new list; edits far apart make one stretch holding both.
//
// A write copies the document's list with the texts of its records shared, so the records outside the
// stretch compare quickly, and an untouched list (the very same one) in one step.
struct ListChange {
    qsizetype first = 0;
    qsizetype oldEnd = 0;
    qsizetype newEnd = 0;

    template <typename Record> static ListChange between(const QList<Record> &before, const QList<Record> &after)
    {
        if (before.constData() == after.constData() && before.size() == after.size())
            return {before.size(), before.size(), after.size()};
        const qsizetype common = std::min(before.size(), after.size());
        ListChange change;
        while (change.first < common && unchanged(before[change.first], after[change.first]))
            ++change.first;
        change.oldEnd = before.size();
        change.newEnd = after.size();
        while (change.oldEnd > change.first && change.newEnd > change.first &&
               unchanged(before[change.oldEnd - 1], after[change.newEnd - 1])) {
            --change.oldEnd;
            --change.newEnd;
        }
        return change;
    }

    bool isEmpty() const { return first == oldEnd && first == newEnd; }
    // How far the records after the stretch moved.
    qsizetype shift() const { return newEnd - oldEnd; }

private:
    // A record with isSameCopy() is told first by that, in a few steps.
    template <typename Record> static bool unchanged(const Record &a, const Record &b)
    {
        if constexpr (requires { isSameCopy(a, b); })
            return isSameCopy(a, b) || a == b;
        else
            return a == b;
    }
};

} // namespace lumora
