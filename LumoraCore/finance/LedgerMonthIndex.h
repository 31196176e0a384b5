#pragma once

#include "model/LedgerRecords.h"
#include "model/ListChange.h"

#include <QHash>
#include <QList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace lumora {

// The places of a ledger's entries by month: the first seven characters of each entry's day, as text
// (isInMonth), each month's entries in document order. A change of the list files only the entries
// of its changed stretch again.
class LedgerMonthIndex {
public:
    void rebuild(const QList<LedgerTransaction> &entries);
    // From the list the index was made of to `entries`, which differs from it by `change`.
    void update(const QList<LedgerTransaction> &entries, const ListChange &change);

    // Empty for a month without entries.
    QList<qsizetype> entriesOf(QStringView month) const;

private:
    // The seven characters, sixteen bits each, and how many there are: equal keys, equal texts.
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;

        explicit Key(QStringView day);
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.high, key.low); }
    };

    QHash<Key, QList<qsizetype>> m_months;
    std::vector<Key> m_keys; // per place in the document
};

} // namespace lumora
