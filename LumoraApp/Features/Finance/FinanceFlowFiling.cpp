/*
 * Files ledger entries under their dates and keeps, for each day, the order of its entries and the
 * indices and sums that pass the filters. refile builds this from a whole list, update applies one
 * change to the days it touches or falls back to refile, and setFilters reviews the days without
 * refiling. m_entries runs parallel to the caller's list, index for index, so update needs the
 * changes one after another, each with the list it led to. The records point into m_days, so a day
 * may go only when no entry is filed there.
 */
#include "FinanceFlowFiling.h"

#include "util/Splice.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The static empty text lets a reference be returned for an entry without a creation time, which
// sorts after those of its day that have one.
const QString &createdAtOf(const LedgerTransaction &entry)
{
    static const QString none;
    return entry.createdAt ? *entry.createdAt : none;
}

// Past this share of the entries a change is filed as a new list: one pass beats refiling each.
constexpr qsizetype wholeShare = 4;

} // namespace

template <std::size_t N> FinanceFlowFiling::Packed<N>::Packed(const QString &text)
{
    constexpr qsizetype capacity = qsizetype(N * 8);
    const qsizetype count = std::min(text.size(), capacity);
    const QChar *chars = text.constData();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = chars[i].unicode();
        // A zero unit would look like unused bytes, and a unit above 0x7f does not fit the scheme;
        // returning here skips setting exact, so compare uses the full texts.
        if (unit == 0 || unit > 0x7f)
            return;
        // The first character takes the highest byte, so comparing words as numbers gives the
        // order of the texts. In "2024-06-05" the first eight fill word 0 and "05" the top two
        // bytes of word 1.
        words[i / 8] |= std::uint64_t(unit) << (8 * (7 - i % 8));
    }
    exact = text.size() <= capacity;
}

template <std::size_t N>
int FinanceFlowFiling::Packed<N>::compare(const Packed &a, const QString &textA, const Packed &b, const QString &textB)
{
    // A text that was cut or not packed, such as one of 30 characters in 24 bytes, can only be
    // ordered by its full form.
    if (!a.exact || !b.exact) {
        const int order = textA.compare(textB);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    for (std::size_t word = 0; word < N; ++word) {
        if (a.words[word] != b.words[word])
            return a.words[word] < b.words[word] ? -1 : 1;
    }
    return 0;
}

const FinanceFlowFiling::Day *FinanceFlowFiling::day(const QString &date) const
{
    const auto found = m_days.find(DayKey{Packed<2>(date), date});
    // Null means that no entry is filed under the date; a day whose entries all fail the filters
    // is still found, with nothing shown.
    return found == m_days.end() ? nullptr : &found->second;
}

int FinanceFlowFiling::code(const QString &text)
{
    const auto found = m_codes.constFind(text);
    // Codes count up from 0 in order of first appearance, which leaves -1 free for "none". They
    // outlive a refile, so the filters' codes stay valid.
    return found != m_codes.constEnd() ? *found : *m_codes.insert(text, int(m_codes.size()));
}

FinanceFlowFiling::Entry FinanceFlowFiling::entryOf(const LedgerTransaction &stored)
{
    Entry entry;
    entry.day = &dayOf(stored.date);
    entry.created = Packed<3>(createdAtOf(stored));
    // The sign is dropped because the income flag decides which sum the amount joins.
    entry.amount = std::abs(stored.amount);
    entry.income = stored.isIncome();
    entry.type = code(stored.type);
    entry.category = stored.categoryId ? code(*stored.categoryId) : -1;
    entry.account = stored.accountId ? code(*stored.accountId) : -1;
    return entry;
}

FinanceFlowFiling::Day &FinanceFlowFiling::dayOf(const QString &date)
{
    auto [at, added] = m_days.try_emplace(DayKey{Packed<2>(date), date});
    if (added)
        at->second.date = date;
    return at->second;
}

bool FinanceFlowFiling::passes(const Entry &entry) const
{
    // A filter of -1 lets everything pass. An entry's own -1 never equals a set filter, so one
    // without a category shows only while no category is chosen.
    return (m_typeFilter < 0 || entry.type == m_typeFilter) &&
           (m_categoryFilter < 0 || entry.category == m_categoryFilter) &&
           (m_accountFilter < 0 || entry.account == m_accountFilter);
}

bool FinanceFlowFiling::before(const QList<LedgerTransaction> &entries, qsizetype a, qsizetype b) const
{
    const int created = Packed<3>::compare(m_entries[std::size_t(a)].created, createdAtOf(entries.at(a)),
                                           m_entries[std::size_t(b)].created, createdAtOf(entries.at(b)));
    // The later creation time comes first; equal ones keep the order of the list, so two different
    // entries never tie.
    return created != 0 ? created > 0 : a < b;
}

void FinanceFlowFiling::review(Day &day, bool touched)
{
    QList<qsizetype> shown;
    shown.reserve(qsizetype(day.filed.size()));
    double income = 0;
    double expense = 0;
    for (qsizetype index : day.filed) {
        const Entry &entry = m_entries[std::size_t(index)];
        if (!passes(entry))
            continue;
        shown.append(index);
        (entry.income ? income : expense) += entry.amount;
    }
    // A touched day gets a new version even with equal indices and sums, since another part of an
    // entry may have changed. After a mere change of filters an equal result keeps its version.
    if (!touched && shown == day.shown && income == day.income && expense == day.expense)
        return;
    day.shown = std::move(shown);
    day.income = income;
    day.expense = expense;
    day.version = ++m_versions;
}

void FinanceFlowFiling::refile(const QList<LedgerTransaction> &entries)
{
    m_days.clear();
    m_entries.clear();
    m_entries.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        m_entries.push_back(entryOf(entries.at(i)));
        m_entries.back().day->filed.push_back(i);
    }
    for (auto &[key, day] : m_days) {
        std::stable_sort(day.filed.begin(), day.filed.end(),
                         [&](qsizetype a, qsizetype b) { return before(entries, a, b); });
        review(day, true);
    }
}

std::optional<QStringList> FinanceFlowFiling::update(const QList<LedgerTransaction> &entries, const ListChange &change)
{
    if (change.isEmpty())
        return QStringList();
    const qsizetype oldSize = qsizetype(m_entries.size());
    // Entries removed and added are weighed against a quarter of both sizes. In a list of 100,
    // replacing 10 gives 20 against 50 and is filed singly; replacing 30 gives 60 and refiles all.
    // No value then means that any day may differ, unlike the empty list above.
    if ((change.oldEnd - change.first) + (change.newEnd - change.first) > (oldSize + entries.size()) / wholeShare) {
        refile(entries);
        return std::nullopt;
    }
    std::vector<Day *> touched;
    // The entries of the stretch leave their days.
    for (qsizetype i = change.first; i < change.oldEnd; ++i) {
        // Works with the old indices, so it has to come before the shift and the splice.
        Day *day = m_entries[std::size_t(i)].day;
        day->filed.erase(std::find(day->filed.begin(), day->filed.end(), i));
        touched.push_back(day);
    }
    // Those after it move by as many places as the stretch grew.
    if (change.shift() != 0 && change.oldEnd < oldSize) {
        for (auto &[key, day] : m_days) {
            for (qsizetype &index : day.filed) {
                if (index >= change.oldEnd)
                    index += change.shift();
            }
            // Days that are not touched get no review below, so their shown indices must move here
            // as well.
            for (qsizetype &index : day.shown) {
                if (index >= change.oldEnd)
                    index += change.shift();
            }
        }
    }
    std::vector<Entry> added;
    added.reserve(std::size_t(change.newEnd - change.first));
    for (qsizetype i = change.first; i < change.newEnd; ++i)
        added.push_back(entryOf(entries.at(i)));
    // Must precede the search below, because before() reads the new records from m_entries by
    // index.
    splice(m_entries, change, std::move(added));
    // The new ones join theirs at their places in the list's order.
    for (qsizetype i = change.first; i < change.newEnd; ++i) {
        Day *day = m_entries[std::size_t(i)].day;
        day->filed.insert(std::upper_bound(day->filed.begin(), day->filed.end(), i,
                                           [&](qsizetype a, qsizetype b) { return before(entries, a, b); }),
                          i);
        touched.push_back(day);
    }
    // A day can be listed several times; without this a second visit could follow a pointer to a
    // day already erased. Sorting by address leaves the returned dates in no useful order.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    QStringList dates;
    dates.reserve(qsizetype(touched.size()));
    for (Day *day : touched) {
        // Copied first, as the day and its date may be gone after the next step.
        dates.append(day->date);
        if (day->filed.empty())
            m_days.erase(DayKey{Packed<2>(day->date), day->date});
        else
            review(*day, true);
    }
    return dates;
}

void FinanceFlowFiling::setFilters(const Filters &filters)
{
    // A text that no entry uses still gets a code, so nothing passes until an entry with it is
    // filed.
    m_typeFilter = filters.type.isEmpty() ? -1 : code(filters.type);
    m_categoryFilter = filters.category.isEmpty() ? -1 : code(filters.category);
    m_accountFilter = filters.account.isEmpty() ? -1 : code(filters.account);
    for (auto &[key, day] : m_days)
        review(day, false);
}

} // namespace lumora
