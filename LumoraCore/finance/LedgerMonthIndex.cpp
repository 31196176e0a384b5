/*
 * Keeps, for each month, the positions of its entries in the transaction list, in ascending order.
 * m_keys holds the month key of every position, so update() can find an entry's old month after
 * the list has changed. The caller must report each change of the list, or the positions no longer
 * fit.
 */
#include "finance/LedgerMonthIndex.h"

#include "util/Splice.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr qsizetype monthLength = 7;
// Past this share of the entries a change is indexed as a new list.
constexpr qsizetype wholeShare = 4;

} // namespace

// Packs up to seven UTF-16 units, the first in the highest bits, so comparing high, then low,
// orders keys like their texts. The length in the lowest 16 bits keeps a short text apart from one
// padded with null characters.
LedgerMonthIndex::Key::Key(QStringView day)
{
    const QStringView month = day.left(monthLength);
    for (qsizetype i = 0; i < month.size(); ++i) {
        const std::uint64_t unit = month[i].unicode();
        if (i < 4)
            high |= unit << (16 * (3 - i));
        else
            low |= unit << (16 * (7 - i));
    }
    low |= std::uint64_t(month.size()); // below the last three characters
}

void LedgerMonthIndex::rebuild(const QList<LedgerTransaction> &entries)
{
    m_months.clear();
    m_keys.clear();
    m_keys.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        m_keys.emplace_back(entries.at(i).date);
        m_months[m_keys.back()].append(i);
    }
}

void LedgerMonthIndex::update(const QList<LedgerTransaction> &entries, const ListChange &change)
{
    if (change.isEmpty())
        return;
    const qsizetype oldSize = qsizetype(m_keys.size());
    // With 100 entries before and after, the limit is 50: replacing 30 counts as 60 and rebuilds,
    // replacing one counts as 2 and goes on.
    if ((change.oldEnd - change.first) + (change.newEnd - change.first) > (oldSize + entries.size()) / wholeShare) {
        rebuild(entries);
        return;
    }
    // Old places go first, while m_keys still has the old months. New ones are inserted only after
    // the shift, which would otherwise move them too.
    for (qsizetype i = change.first; i < change.oldEnd; ++i) {
        const auto month = m_months.find(m_keys[std::size_t(i)]);
        QList<qsizetype> &places = month->second;
        places.erase(std::lower_bound(places.begin(), places.end(), i));
        if (places.isEmpty())
            m_months.erase(month);
    }
    if (change.shift() != 0 && change.oldEnd < oldSize) {
        for (auto &[key, month] : m_months) {
            // Each month is in document order: only its tail lies past the stretch.
            for (auto at = std::lower_bound(month.begin(), month.end(), change.oldEnd); at != month.end(); ++at)
                *at += change.shift();
        }
    }
    std::vector<Key> added;
    added.reserve(std::size_t(change.newEnd - change.first));
    for (qsizetype i = change.first; i < change.newEnd; ++i)
        added.emplace_back(entries.at(i).date);
    splice(m_keys, change, std::move(added));
    for (qsizetype i = change.first; i < change.newEnd; ++i) {
        QList<qsizetype> &month = m_months[m_keys[std::size_t(i)]];
        month.insert(std::lower_bound(month.begin(), month.end(), i), i);
    }
}

QList<qsizetype> LedgerMonthIndex::entriesOf(QStringView month) const
{
    // A day's first seven characters never equal a longer text.
    if (month.size() > monthLength)
        return {};
    const auto found = m_months.find(Key(month));
    return found == m_months.end() ? QList<qsizetype>() : found->second;
}

QList<qsizetype> LedgerMonthIndex::latest(qsizetype count) const
{
    QList<qsizetype> entries;
    // Months are added whole, newest first: with 3 and 4 entries in the last two, a count of 5
    // returns 7.
    for (auto month = m_months.rbegin(); month != m_months.rend() && entries.size() < count; ++month)
        entries.append(month->second);
    return entries;
}

} // namespace lumora
