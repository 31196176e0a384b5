#pragma once

#include "model/LedgerRecords.h"
#include "model/ListChange.h"

#include <QList>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

namespace lumora {

// The places of a ledger's entries by month: the first seven characters of each entry's day, as text
// (isInMonth), each month's entries in document order, the months in the order of those texts. A change
// of the list files only the entries of its changed stretch again.
class LedgerMonthIndex {
public:
    void rebuild(const QList<LedgerTransaction> &entries);
    // From the list the index was made of to `entries`, which differs from it by `change`.
    void update(const QList<LedgerTransaction> &entries, const ListChange &change);

    // Empty for a month without entries.
    QList<qsizetype> entriesOf(QStringView month) const;
    // The entries of the last months by their texts, the last month first: whole months, until they
    // hold `count` entries or there are no more. Each day text of a later month sorts after every one
    // of an earlier month, so the `count` latest days are among these.
    QList<qsizetype> latest(qsizetype count) const;

private:
    // The seven characters, sixteen bits each from the highest, and below them how many there are:
    // equal keys, equal texts, and the keys sort as the texts do.
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;

        explicit Key(QStringView day);
        auto operator<=>(const Key &) const = default;
    };

    std::map<Key, QList<qsizetype>> m_months;
    std::vector<Key> m_keys; // per place in the document
};

} // namespace lumora
