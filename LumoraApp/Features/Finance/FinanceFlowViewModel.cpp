#include "FinanceFlowViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceRootViewModel.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>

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
    co_await state->repository().deleteTransaction(std::move(stored));
    if (!state)
        co_return;
    state->setData(state->repository().data());
    if (reversal && store) {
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
    m_document = document;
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
    for (const FinanceCategory &category : m_document.categories)
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
    return options;
}

QList<FinanceOption> FinanceFlowViewModel::accountOptions() const
{
    QList<FinanceOption> options = {{QString(), u"全部账户"_qs}};
    for (const Account &account : m_document.accounts)
        options.append({account.id, account.name});
    return options;
}

// Once per change of the document: the filters only walk the sorted list.
void FinanceFlowViewModel::sort()
{
    const QList<LedgerTransaction> &all = m_document.transactions;
    m_sorted.resize(all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        m_sorted[i] = i;
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [&all](qsizetype a, qsizetype b) {
        const LedgerTransaction &left = all.at(a);
        const LedgerTransaction &right = all.at(b);
        if (const int byDay = left.date.compare(right.date); byDay != 0)
            return byDay > 0;
        return createdAtOf(left).compare(createdAtOf(right)) > 0;
    });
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
    // The list is sorted by day text, so the entries of a day come in one run.
    qsizetype next = 0;
    while (next < m_sorted.size()) {
        const QString &date = all.at(m_sorted.at(next)).date;
        QList<qsizetype> items;
        double income = 0;
        double expense = 0;
        for (; next < m_sorted.size() && all.at(m_sorted.at(next)).date == date; ++next) {
            const LedgerTransaction &entry = all.at(m_sorted.at(next));
            if (!passes(entry))
                continue;
            items.append(m_sorted.at(next));
            (entry.isIncome() ? income : expense) += std::abs(entry.amount);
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
    const double amount = std::abs(stored.amount);
    return std::pair(*stored.accountId, stored.isIncome() ? -amount : amount);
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
