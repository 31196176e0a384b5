#pragma once

#include "model/LedgerRecords.h"
#include "model/ListChange.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace lumora {

// The flow list's days: every entry of the document filed under its day text, the days newest first
// (by their texts), a day's entries by creation time, newest first, then in document order (an entry
// without one counts as the empty text). Each day knows the entries that pass the filters and their
// sums. Entries are named by their places in the document.
//
// A change of the document refiles only the entries in its changed stretch: the days they leave and
// join are worked out again, every other day stays as it was. Each day that changes takes a version
// never given before, so that what is made of a day can be kept until its version moves on.
class FinanceFlowFiling {
public:
    struct Filters {
        QString type;     // empty: every type
        QString category; // empty: every entry; else only the entries with this category
        QString account;
    };

    struct Day {
        QString date;                 // the text as stored
        std::vector<qsizetype> filed; // every entry of the day, in list order
        QList<qsizetype> shown;       // those that pass the filters, in list order
        double income = 0;            // the absolute amounts of the shown entries of type "income"
        double expense = 0;           // and of every other type
        std::uint64_t version = 0;
    };

    // Files every entry of the list anew.
    void refile(const QList<LedgerTransaction> &entries);
    // Brings the filing from the list it was made of to `entries`, which differs from it by `change`.
    // Returns the texts of the days whose filing changed (those left without entries too), or none when
    // every day was filed anew.
    std::optional<QStringList> update(const QList<LedgerTransaction> &entries, const ListChange &change);
    // Works out every day's shown entries and sums again.
    void setFilters(const Filters &filters);

    // The days, newest first; a day whose entries all fail the filters has none shown.
    template <typename Visit> void forEachDay(Visit visit) const
    {
        for (const auto &[key, day] : m_days)
            visit(day);
    }
    // The day of that text, if any entry is filed under it.
    const Day *day(const QString &date) const;

private:
    // A text's first characters packed one byte each into words, in an order that matches the text's
    // own; `exact` when the words hold the whole text (plain ASCII, short enough), so that equal words
    // mean equal texts.
    template <std::size_t N> struct Packed {
        std::uint64_t words[N] = {};
        bool exact = false;

        explicit Packed(const QString &text);
        Packed() = default;
        // -1, 0 or 1 as the texts compare; the texts are read only when the words cannot tell.
        static int compare(const Packed &a, const QString &textA, const Packed &b, const QString &textB);
    };
    struct DayKey {
        Packed<2> packed;
        QString text;
    };
    struct NewestFirst {
        bool operator()(const DayKey &a, const DayKey &b) const
        {
            return Packed<2>::compare(a.packed, a.text, b.packed, b.text) > 0;
        }
    };
    // What the filing keeps of an entry, at the entry's place in the document.
    struct Entry {
        Day *day = nullptr;
        Packed<3> created;
        double amount = 0; // absolute
        bool income = false;
        int type = 0;
        int category = -1; // -1: none
        int account = -1;
    };

    Entry entryOf(const LedgerTransaction &entry);
    Day &dayOf(const QString &date);
    int code(const QString &text);
    bool passes(const Entry &entry) const;
    // Whether the entry at a comes before the one at b within their day.
    bool before(const QList<LedgerTransaction> &entries, qsizetype a, qsizetype b) const;
    // The day's shown entries and sums from its filed ones; a new version when they changed, or when one
    // of its entries did (`touched`).
    void review(Day &day, bool touched);

    std::map<DayKey, Day, NewestFirst> m_days;
    std::vector<Entry> m_entries; // per place in the document
    // Each text the filters compare (types, category and account ids) as a number of its own.
    QHash<QString, int> m_codes;
    int m_typeFilter = -1; // -1: no filter
    int m_categoryFilter = -1;
    int m_accountFilter = -1;
    std::uint64_t m_versions = 0;
};

} // namespace lumora
