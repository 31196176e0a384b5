/*
 * Fills a LumoraData from a set of counts, taking all random choices from one Sequence that
 * generateDocument creates and passes to the helpers in detail. The draws form a single stream, so
 * adding, removing or reordering one changes the content generated after it. References between
 * records need no lookup: idOf builds an id from a prefix and an index, and a random index below
 * the target list's count names an existing record.
 */
#pragma once

// A synced document of a chosen size with realistic content (Chinese texts, tags, checklist items,
// years of ledger entries), made the same way on every run so that figures can be compared.

#include "BenchScale.h"
#include "model/LumoraData.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>

#include <cstdint>

namespace lumora::bench {

struct DocumentSize {
    int tasks = 10000;
    int finishedTasks = -1; // spread evenly over the tasks; -1: each task finished at random, 7 in 10
    int areas = 50;
    int projects = 200;
    int categories = 100;
    int accounts = 20;
    int transactions = 50000;
    int budgets = 200;

    // Every count times the factor.
    DocumentSize scaled(int factor) const
    {
        DocumentSize size = *this;
        for (int *count : {&size.tasks, &size.areas, &size.projects, &size.categories, &size.accounts,
                           &size.transactions, &size.budgets})
            *count *= factor;
        // Guarded so that -1, which selects random finishing, is not scaled like a count.
        if (size.finishedTasks > 0)
            size.finishedTasks *= factor;
        return size;
    }
};

namespace detail {

// A small fixed-seed generator: the document must not depend on the standard library's engines.
class Sequence {
public:
    std::uint32_t next()
    {
        // Unsigned overflow wraps modulo 2^64, as this kind of generator needs. Its low bits
        // repeat in short cycles, so the upper 31 are returned, which also fit a non-negative int.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33);
    }
    // n must be positive, since 0 would divide by zero; callers passing a list's count test it
    // first.
    int below(int n) { return int(next() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state = 0x4C554D4F5241ULL;
};

inline QString idOf(char16_t prefix, int n)
{
    // Only the digits are upper-cased: prefix a with 26 gives "a_0000001A".
    return QChar(prefix) + u'_' + QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

inline QString timestamp(Sequence &seq)
{
    const QDateTime base(QDate(2019, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The 31-bit draw is widened before multiplying. Steps of 50 ms reach about 107 million
    // seconds, so the times end in May 2022.
    return base.addMSecs(qint64(seq.next()) * 50).toString(Qt::ISODateWithMs);
}

inline QString dayKey(Sequence &seq)
{
    // Offsets 0 to 2919 cover 2019-01-01 to 2026-12-29.
    return QDate(2019, 1, 1).addDays(seq.below(8 * 365)).toString(Qt::ISODate);
}

inline QString pick(Sequence &seq, std::initializer_list<const char16_t *> words)
{
    return QString::fromUtf16(*(words.begin() + seq.below(int(words.size()))));
}

inline QString phrase(Sequence &seq)
{
    return pick(seq, {u"整理", u"准备", u"回复", u"预约", u"购买", u"检查", u"Review", u"Draft"}) + u' ' +
           pick(seq, {u"季度报告", u"家庭账单", u"体检资料", u"旅行计划", u"车辆保养", u"project notes", u"合同"}) +
           u' ' + QString::number(seq.below(1000));
}

} // namespace detail

inline LumoraData generateDocument(const DocumentSize &size = {})
{
    using namespace detail;
    Sequence seq;
    LumoraData data;
    data.version = u"0.3.0"_qs;
    data.meta = LumoraData::Meta{timestamp(seq), timestamp(seq), u"none"_qs};

    for (int i = 0; i < size.areas; ++i) {
        data.areas.push_back(Area{idOf(u'a', i), phrase(seq), u"#E8BCC8"_qs, i, seq.chance(10), timestamp(seq)});
    }
    for (int i = 0; i < size.projects; ++i) {
        Project p;
        p.id = idOf(u'p', i);
        p.name = phrase(seq);
        // With no areas the test stops before chance, so no draw is used.
        if (size.areas > 0 && seq.chance(80))
            p.areaId = idOf(u'a', seq.below(size.areas));
        p.kind = seq.chance(30) ? u"sequential"_qs : u"parallel"_qs;
        p.archived = seq.chance(15);
        p.order = i;
        if (seq.chance(30))
            p.due = dayKey(seq);
        if (seq.chance(40))
            p.notes = phrase(seq);
        data.projects.push_back(std::move(p));
    }
    for (int i = 0; i < size.tasks; ++i) {
        TodoTask t;
        t.id = idOf(u't', i);
        t.title = phrase(seq);
        t.notes = seq.chance(40) ? phrase(seq) + u"\n- " + phrase(seq) : QString();
        if (size.projects > 0 && seq.chance(70))
            t.projectId = idOf(u'p', seq.below(size.projects));
        if (seq.chance(40))
            t.when = timestamp(seq);
        if (seq.chance(20))
            t.deadline = timestamp(seq);
        t.evening = seq.chance(10);
        t.someday = seq.chance(10);
        if (seq.chance(60)) {
            t.importance = seq.chance(50) ? u"high"_qs : u"low"_qs;
            t.urgency = seq.chance(50) ? u"high"_qs : u"low"_qs;
        }
        t.inToday = seq.chance(10);
        // Drawn in both modes, so choosing a fixed count does not itself skip a draw.
        const bool finishedAtRandom = seq.chance(70);
        // A task is finished when the rounded-down share grows between i and i + 1. With 10 tasks
        // and 3 to finish, it grows at i = 3, 6 and 9, so exactly 3 are marked. The products are
        // 64-bit because they can exceed an int.
        const qint64 finishedBefore = qint64(i) * size.finishedTasks / size.tasks;
        const bool finished = size.finishedTasks < 0 ? finishedAtRandom
                                                     : qint64(i + 1) * size.finishedTasks / size.tasks > finishedBefore;
        if (finished)
            t.completedAt = timestamp(seq); // the logbook keeps every finished task
        t.order = i;
        t.createdAt = timestamp(seq);
        // A task has at most 3 items, so a stride of 4 keeps the item ids of different tasks
        // apart: task 2 uses numbers 9 to 11.
        for (int c = seq.below(4); c > 0; --c)
            t.checklist.push_back(ChecklistItem{idOf(u'c', i * 4 + c), phrase(seq), seq.chance(50)});
        // Tags are drawn independently, so a task can carry the same one twice.
        for (int g = seq.below(4); g > 0; --g)
            t.tags.push_back(pick(seq, {u"工作", u"家庭", u"健康", u"学习", u"errand", u"财务"}));
        data.tasks.push_back(std::move(t));
    }
    for (int i = 0; i < size.categories; ++i) {
        data.categories.push_back(FinanceCategory{idOf(u'c', i), phrase(seq),
                                                  seq.chance(20) ? u"income"_qs : u"expense"_qs, u"🍜"_qs, u"#F26949"_qs,
                                                  i, timestamp(seq)});
    }
    for (int i = 0; i < size.accounts; ++i) {
        // Areas share this prefix; numbering from 1000 keeps the ids distinct while there are at
        // most 1000 areas.
        data.accounts.push_back(Account{idOf(u'a', 1000 + i), phrase(seq), u"bank"_qs, u"💳"_qs, u"#5A9B6E"_qs,
                                        seq.below(10000000) / 100.0, i, timestamp(seq)});
    }
    for (int i = 0; i < size.transactions; ++i) {
        LedgerTransaction tx;
        tx.id = idOf(u'x', i);
        tx.date = dayKey(seq);
        tx.amount = seq.below(500000) / 100.0;
        tx.type = seq.chance(15) ? u"income"_qs : u"expense"_qs;
        if (size.categories > 0 && seq.chance(90))
            tx.categoryId = idOf(u'c', seq.below(size.categories));
        if (size.accounts > 0 && seq.chance(90))
            tx.accountId = idOf(u'a', 1000 + seq.below(size.accounts));
        if (seq.chance(50))
            tx.note = phrase(seq);
        tx.createdAt = timestamp(seq);
        data.transactions.push_back(std::move(tx));
    }
    for (int i = 0; i < size.budgets; ++i) {
        std::optional<QString> category;
        if (size.categories > 0 && seq.chance(90))
            category = idOf(u'c', seq.below(size.categories));
        // Budgets advance month by month from January 2019 and start over after 96: i = 30 gives
        // July 2021, i = 96 January 2019 again.
        data.budgets.push_back(
            Budget{idOf(u'b', i), category, double(100 * (1 + seq.below(50))), 2019 + i / 12 % 8, 1 + i % 12});
    }
    return data;
}

} // namespace lumora::bench
