#include "FinanceFlowViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceRootViewModel.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace lumora {

namespace {

const QString &createdAtOf(const LedgerTransaction &entry)
{
    static const QString none;
    return entry.createdAt ? *entry.createdAt : none;
}

bool carries(const std::optional<QString> &id, const QString &wanted)
{
    return id && *id == wanted;
}

// The delete outlives the section: it belongs to the state and to the tab's store.
QCoro::Task<> deleteEntry(QPointer<AppState> state, QPointer<FinanceStore> store, LedgerTransaction stored)
{
    if (!state || !store)
        co_return;
    const std::optional<std::pair<QString, double>> reversal = FinanceFlowViewModel::reversal(stored);
    const Repository::WriteOutcome removed = co_await state->repository().deleteTransaction(std::move(stored));
    if (!state)
        co_return;
    state->setData(state->repository().data());
    if (reversal && store && removed == Repository::WriteOutcome::ReachesServer) {
        BalanceChangeMap change;
        change.insert(reversal->first, reversal->second);
        co_await store->applyBalanceDelta(std::move(change));
    }
    if (state && store)
        co_await store->pullDocument(*state);
}

} // namespace

FinanceFlowDay::FinanceFlowDay(FinanceFlowViewModel *list, QObject *parent) : QObject(parent), m_list(list)
{
}

QList<LedgerTransaction> FinanceFlowDay::entries() const
{
    QList<LedgerTransaction> found;
    found.reserve(m_items.size());
    for (qsizetype index : m_items)
        found.append(m_all.at(index));
    return found;
}

void FinanceFlowDay::setEntries(const QList<LedgerTransaction> &all, QList<qsizetype> items)
{
    m_all = all;
    m_items = std::move(items);
    if (m_holders > 0)
        fillRows();
}

void FinanceFlowDay::fillRows()
{
    const LumoraData &document = m_list->document();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_items.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const LedgerTransaction entry = FinanceFlowViewModel::shown(m_all.at(m_items.at(i)));
        const FinanceTransactionRowContent content(entry, document.category(entry.categoryId),
                                                   document.account(entry.accountId), false);
        rows.append({keys.next(entry.id), {QVariant::fromValue(content), QVariant(int(i))}});
    }
    m_rows.setRows(std::move(rows));
}

void FinanceFlowDay::hold()
{
    if (m_holders++ == 0)
        fillRows();
}

void FinanceFlowDay::release()
{
    if (m_holders > 0)
        --m_holders;
}

void FinanceFlowDay::edit(int row)
{
    if (row >= 0 && row < m_items.size())
        m_list->edit(m_all.at(m_items.at(row)));
}

void FinanceFlowDay::askDelete(int row)
{
    if (row >= 0 && row < m_items.size())
        m_list->askDelete(m_all.at(m_items.at(row)));
}

FinanceFlowViewModel::FinanceFlowViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceFlowViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    if (m_frame && m_frame->appState())
        disconnect(m_frame->appState(), nullptr, this, nullptr);
    m_frame = frame;
    if (frame && frame->appState())
        connect(frame->appState(), &AppState::dataChanged, this, &FinanceFlowViewModel::showState);
    showState();
    Q_EMIT frameChanged();
}

void FinanceFlowViewModel::showState()
{
    show(m_frame && m_frame->appState() ? m_frame->appState()->data() : LumoraData());
}

void FinanceFlowViewModel::show(const LumoraData &document)
{
    // The last document lives on until the sort has compared its texts with the new ones.
    const LumoraData previous = std::exchange(m_document, document);
    sort();
    regroup();
    Q_EMIT optionsChanged();
}

void FinanceFlowViewModel::setFilterType(const QString &type)
{
    if (type == m_filterType)
        return;
    m_filterType = type;
    regroup();
    Q_EMIT filtersChanged();
}

void FinanceFlowViewModel::setFilterCategory(const QString &id)
{
    if (id == m_filterCategory)
        return;
    m_filterCategory = id;
    regroup();
    Q_EMIT filtersChanged();
}

void FinanceFlowViewModel::setFilterAccount(const QString &id)
{
    if (id == m_filterAccount)
        return;
    m_filterAccount = id;
    regroup();
    Q_EMIT filtersChanged();
}

QList<FinanceOption> FinanceFlowViewModel::typeOptions()
{
    return {{QString(), u"全部类型"_qs}, {u"expense"_qs, u"支出"_qs}, {u"income"_qs, u"收入"_qs}};
}

QList<FinanceOption> FinanceFlowViewModel::categoryOptions() const
{
    QList<FinanceOption> options = {{QString(), u"全部分类"_qs}};
    for (const FinanceCategory &category : categoriesInOrder(m_document.categories))
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
    return options;
}

QList<FinanceOption> FinanceFlowViewModel::accountOptions() const
{
    QList<FinanceOption> options = {{QString(), u"全部账户"_qs}};
    for (const Account &account : accountsInOrder(m_document.accounts))
        options.append({account.id, account.name});
    return options;
}

namespace {

// An entry's place in the list, made once per entry so that the sort compares packed numbers and only
// rarely the texts: the first characters of the day and of the creation time, one byte each, in an
// order that matches the texts' own. `exact` says that the packed form holds a whole text (plain ASCII
// and short enough), so that equal numbers mean equal texts.
struct SortKey {
    std::uint64_t day[2];
    std::uint64_t created[3];
    qsizetype index;
    bool dayExact;
    bool createdExact;
};

template <std::size_t N> bool pack(const QString &text, std::uint64_t (&packed)[N])
{
    constexpr qsizetype capacity = qsizetype(N * 8);
    bool exact = text.size() <= capacity;
    const qsizetype count = std::min(text.size(), capacity);
    const QChar *chars = text.constData();
    for (std::size_t word = 0; word < N; ++word)
        packed[word] = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = chars[i].unicode();
        if (unit == 0 || unit > 0x7f)
            return false;
        packed[i / 8] |= std::uint64_t(unit) << (8 * (7 - i % 8));
    }
    return exact;
}

// Compares two texts by their packed forms when both are exact, else by the texts.
template <std::size_t N, typename Texts>
int comparePacked(const std::uint64_t (&a)[N], const std::uint64_t (&b)[N], bool exact, Texts texts)
{
    if (!exact) {
        const auto [textA, textB] = texts();
        return textA.compare(textB);
    }
    for (std::size_t word = 0; word < N; ++word) {
        if (a[word] != b[word])
            return a[word] < b[word] ? -1 : 1;
    }
    return 0;
}

} // namespace

// Once per change of the document: the filters only walk the sorted list.
void FinanceFlowViewModel::sort()
{
    const QList<LedgerTransaction> &all = m_document.transactions;
    m_packed.resize(std::size_t(all.size()));
    std::vector<SortKey> keys(std::size_t(all.size()));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const LedgerTransaction &entry = all.at(i);
        const QChar *created = entry.createdAt ? entry.createdAt->constData() : nullptr;
        const qsizetype createdSize = entry.createdAt ? entry.createdAt->size() : -1;
        PackedEntry &packed = m_packed[std::size_t(i)];
        if (packed.day != entry.date.constData() || packed.daySize != entry.date.size() || packed.created != created ||
            packed.createdSize != createdSize) {
            packed.day = entry.date.constData();
            packed.daySize = entry.date.size();
            packed.created = created;
            packed.createdSize = createdSize;
            packed.dayExact = pack(entry.date, packed.dayKey);
            packed.createdExact = pack(createdAtOf(entry), packed.createdKey);
        }
        SortKey &key = keys[std::size_t(i)];
        std::copy(std::begin(packed.dayKey), std::end(packed.dayKey), key.day);
        std::copy(std::begin(packed.createdKey), std::end(packed.createdKey), key.created);
        key.index = i;
        key.dayExact = packed.dayExact;
        key.createdExact = packed.createdExact;
    }
    const auto byDay = [&all](const SortKey &a, const SortKey &b) {
        return comparePacked(a.day, b.day, a.dayExact && b.dayExact, [&] {
            return std::pair<const QString &, const QString &>(all.at(a.index).date, all.at(b.index).date);
        });
    };
    const auto before = [&](const SortKey &a, const SortKey &b) {
        if (const int day = byDay(a, b); day != 0)
            return day > 0;
        return comparePacked(a.created, b.created, a.createdExact && b.createdExact, [&] {
                   return std::pair<const QString &, const QString &>(createdAtOf(all.at(a.index)),
                                                                      createdAtOf(all.at(b.index)));
               }) > 0;
    };
    // Most changes (an amount, a note) leave the order as it was. A stable sort's result is the one
    // order by key with ties in document order, so when the last order still is that, it is the result.
    bool lastOrderHolds = m_sorted.size() == keys.size();
    std::vector<SortKey> ordered;
    if (lastOrderHolds) {
        ordered.reserve(keys.size());
        for (const SortedEntry &entry : m_sorted)
            ordered.push_back(keys[std::size_t(entry.index)]);
        for (std::size_t i = 1; lastOrderHolds && i < ordered.size(); ++i) {
            const SortKey &a = ordered[i - 1];
            const SortKey &b = ordered[i];
            lastOrderHolds = before(a, b) || (!before(b, a) && a.index < b.index);
        }
    }
    if (lastOrderHolds)
        keys = std::move(ordered);
    else
        std::stable_sort(keys.begin(), keys.end(), before);
    m_sorted.clear();
    m_sorted.reserve(keys.size());
    m_dayEnds.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const LedgerTransaction &entry = all.at(keys[i].index);
        m_sorted.push_back({keys[i].index, std::abs(entry.amount), entry.isIncome()});
        if (i + 1 == keys.size() || byDay(keys[i], keys[i + 1]) != 0)
            m_dayEnds.push_back(i + 1);
    }
}

void FinanceFlowViewModel::regroup()
{
    const QList<LedgerTransaction> &all = m_document.transactions;
    QList<KeyedListModel::Row> rows;
    QHash<QString, FinanceFlowDay *> kept;
    const auto passes = [this](const LedgerTransaction &entry) {
        return (m_filterType.isEmpty() || entry.type == m_filterType) &&
               (m_filterCategory.isEmpty() || carries(entry.categoryId, m_filterCategory)) &&
               (m_filterAccount.isEmpty() || carries(entry.accountId, m_filterAccount));
    };
    const bool filtering = !m_filterType.isEmpty() || !m_filterCategory.isEmpty() || !m_filterAccount.isEmpty();
    // The list is sorted by day text, so the entries of a day come in one run.
    std::size_t next = 0;
    for (std::size_t end : m_dayEnds) {
        const QString &date = all.at(m_sorted[next].index).date;
        QList<qsizetype> items;
        double income = 0;
        double expense = 0;
        for (; next < end; ++next) {
            const SortedEntry &sorted = m_sorted[next];
            if (filtering && !passes(all.at(sorted.index)))
                continue;
            items.append(sorted.index);
            (sorted.isIncome ? income : expense) += sorted.amount;
        }
        if (items.isEmpty())
            continue;
        FinanceFlowDay *day = m_dayObjects.take(date);
        if (!day)
            day = new FinanceFlowDay(this, this);
        day->setEntries(all, std::move(items));
        kept.insert(date, day);
        const FinanceFlowDayContent content{date, weekdayOf(date), income > 0, FinanceAmountContent(income, true),
                                            FinanceAmountContent(expense, false)};
        rows.append({date, {QVariant::fromValue(content), QVariant::fromValue(day)}});
    }
    const bool wasEmpty = isEmpty();
    m_days.setRows(std::move(rows));
    // Days no card shows any more go once their cards have gone.
    for (FinanceFlowDay *gone : std::as_const(m_dayObjects))
        gone->deleteLater();
    m_dayObjects = std::move(kept);
    if (wasEmpty != isEmpty())
        Q_EMIT daysChanged();
}

QString FinanceFlowViewModel::weekdayOf(const QString &date)
{
    auto found = m_weekdays.constFind(date);
    if (found == m_weekdays.constEnd())
        found = m_weekdays.insert(date, weekdayName(date));
    return *found;
}

QString FinanceFlowViewModel::weekdayName(const QString &day)
{
    static const QString names[] = {u"周日"_qs, u"周一"_qs, u"周二"_qs, u"周三"_qs, u"周四"_qs, u"周五"_qs, u"周六"_qs};
    const std::optional<QDateTime> parsed = DateUtils::parseDay(day);
    if (!parsed)
        return {};
    return names[DateUtils::currentCalendar().weekday(*parsed)];
}

LedgerTransaction FinanceFlowViewModel::shown(LedgerTransaction stored)
{
    stored.amount = std::abs(stored.amount);
    return stored;
}

std::optional<std::pair<QString, double>> FinanceFlowViewModel::reversal(const LedgerTransaction &stored)
{
    if (!stored.accountId || stored.accountId->isEmpty())
        return std::nullopt;
    return std::pair(*stored.accountId, -stored.signedAmount());
}

void FinanceFlowViewModel::edit(const LedgerTransaction &stored)
{
    if (m_frame)
        m_frame->editTransaction(shown(stored));
}

void FinanceFlowViewModel::askDelete(const LedgerTransaction &stored)
{
    m_deleteTarget = stored;
    Q_EMIT deleteRequested();
}

void FinanceFlowViewModel::confirmDelete()
{
    if (m_deleteTarget && m_frame && m_frame->appState())
        deleteEntry(m_frame->appState(), &m_frame->store(), *m_deleteTarget);
}

} // namespace lumora
