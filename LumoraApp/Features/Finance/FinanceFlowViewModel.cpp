/*
 * Turns the ledger document into a list of day cards and hands edits and deletes of its entries
 * on. A new document or filter goes first to the filing, which works out each day's shown entries
 * and sums, then to publishDays(), which puts the cards into the list model. The filing names
 * entries by their places in m_document, so both are brought up to date before anything is
 * published. A card is reused until its day's version moves, and its entry rows are filled only
 * while the day is held. A delete runs as a coroutine that may outlast the list.
 */
#include "FinanceFlowViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceRootViewModel.h"
#include "util/Background.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumora {

namespace {

// The delete outlives the section: it belongs to the state and to the tab's store.
QCoro::Task<> deleteEntry(QPointer<AppState> state, QPointer<FinanceStore> store, LedgerTransaction stored)
{
    // Both pointers are weak and are checked again after the waits, since either object can be
    // destroyed meanwhile.
    if (!state || !store)
        co_return;
    // Worked out first because the entry is moved into the delete call below.
    const std::optional<std::pair<QString, double>> reversal = FinanceFlowViewModel::reversal(stored);
    const Repository::WriteOutcome removed = co_await state->repository().deleteTransaction(std::move(stored));
    if (!state)
        co_return;
    state->publishRepositoryDocument();
    // The balance is corrected only when the delete reaches the server; an entry without an
    // account has no reversal and skips this too.
    if (reversal && store && removed == Repository::WriteOutcome::ReachesServer) {
        BalanceChangeMap change;
        change.insert(reversal->first, reversal->second);
        co_await store->applyBalanceDelta(std::move(change));
    }
    if (state && store)
        co_await store->pullDocument(*state);
}

} // namespace

// The list is kept as a plain pointer: cardOf() also makes the list this object's parent, so the
// list outlives the day.
FinanceFlowDay::FinanceFlowDay(FinanceFlowViewModel *list, QString date, QObject *parent)
    : QObject(parent), m_list(list), m_date(std::move(date))
{
}

QList<LedgerTransaction> FinanceFlowDay::entries() const
{
    const QList<LedgerTransaction> &all = m_list->document().transactions;
    QList<LedgerTransaction> found;
    for (qsizetype index : m_list->shownOf(m_date))
        found.append(all.at(index));
    return found;
}

// Rows count within the day's shown entries, so the row is first turned into a place in the
// document. With places 4 and 9 shown, row 1 is the entry at place 9.
std::optional<LedgerTransaction> FinanceFlowDay::entry(int row) const
{
    const QList<qsizetype> shown = m_list->shownOf(m_date);
    if (row < 0 || row >= shown.size())
        return std::nullopt;
    return m_list->document().transactions.at(shown.at(row));
}

// A day without holders may keep outdated rows, as the next first hold() fills them again.
void FinanceFlowDay::refresh()
{
    if (m_holders > 0)
        fillRows();
}

void FinanceFlowDay::fillRows()
{
    const LumoraData &document = m_list->document();
    const QList<qsizetype> shown = m_list->shownOf(m_date);
    QList<KeyedListModel::Row> rows;
    rows.reserve(shown.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Only this copy gets the absolute amount; entry() still returns the stored record for
        // edit() and askDelete().
        const LedgerTransaction entry = FinanceFlowViewModel::shown(document.transactions.at(shown.at(i)));
        const FinanceTransactionRowContent content(entry, document.category(entry.categoryId),
                                                   document.account(entry.accountId), false);
        // Two entries with the same id get different keys by their count, 0 and 1. The second role
        // carries the row number that edit() and askDelete() take back.
        rows.append({keys.next(entry.id), {QVariant::fromValue(content), QVariant(int(i))}});
    }
    m_rows.setRows(std::move(rows));
}

void FinanceFlowDay::hold()
{
    // Only the step from 0 to 1 holder fills the rows; further holders share them.
    if (m_holders++ == 0)
        fillRows();
}

void FinanceFlowDay::release()
{
    // A release without a matching hold is ignored, so the count never drops below 0. The rows
    // stay in place after the last release.
    if (m_holders > 0)
        --m_holders;
}

void FinanceFlowDay::edit(int row)
{
    if (const std::optional<LedgerTransaction> found = entry(row))
        m_list->edit(*found);
}

void FinanceFlowDay::askDelete(int row)
{
    if (const std::optional<LedgerTransaction> found = entry(row))
        m_list->askDelete(*found);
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
    // The serial belongs to the former frame's state and says nothing about the next one's
    // document.
    m_shownSerial.reset();
    if (frame && frame->appState())
        connect(frame->appState(), &AppState::dataChanged, this, &FinanceFlowViewModel::showState);
    showState();
    Q_EMIT frameChanged();
}

void FinanceFlowViewModel::showState()
{
    const AppState *state = m_frame ? m_frame->appState() : nullptr;
    if (!state) {
        show(LumoraData());
        return;
    }
    // The change is asked for while m_shownSerial and m_document still describe what is on show;
    // the new serial is taken only afterwards.
    show(state->data(), state->changeSince(m_shownSerial, m_document));
    m_shownSerial = state->dataSerial();
}

void FinanceFlowViewModel::show(const LumoraData &document)
{
    show(document, DocumentChange::between(m_document, document));
    // A document given directly has no serial of the state, so the next showState() must not claim
    // one.
    m_shownSerial.reset();
}

void FinanceFlowViewModel::show(const LumoraData &document, const DocumentChange &change)
{
    // The new document goes in before the filing and the cards are updated, because fillRows()
    // reads entries and names from m_document.
    LumoraData previous = std::exchange(m_document, document);
    const std::optional<QStringList> changedDays = m_filing.update(m_document.transactions, change.transactions);
    // Rows carry category and account names, so a renamed category can affect days whose filing
    // did not change. Then all shown days are gone through, not just the changed ones.
    const bool namesChanged = change.categories || change.accounts;
    if (changedDays && !namesChanged)
        publishDays(*changedDays);
    else
        publishDays(namesChanged);
    if (namesChanged)
        Q_EMIT optionsChanged();
    // This may be the last copy of years of entries: it is freed on a worker, not in this frame.
    runInBackground([previous = std::move(previous)] {});
}

QList<qsizetype> FinanceFlowViewModel::shownOf(const QString &date) const
{
    const FinanceFlowFiling::Day *day = m_filing.day(date);
    return day ? day->shown : QList<qsizetype>();
}

void FinanceFlowViewModel::setFilterType(const QString &type)
{
    if (type == m_filterType)
        return;
    m_filterType = type;
    // The days are narrowed before the signal, so a listener already finds the filtered list.
    filter();
    Q_EMIT filtersChanged();
}

void FinanceFlowViewModel::setFilterCategory(const QString &id)
{
    if (id == m_filterCategory)
        return;
    m_filterCategory = id;
    filter();
    Q_EMIT filtersChanged();
}

void FinanceFlowViewModel::setFilterAccount(const QString &id)
{
    if (id == m_filterAccount)
        return;
    m_filterAccount = id;
    filter();
    Q_EMIT filtersChanged();
}

void FinanceFlowViewModel::filter()
{
    m_filing.setFilters({m_filterType, m_filterCategory, m_filterAccount});
    publishDays(false);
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

// The reference points into m_cards and holds only until that hash is next changed; callers copy
// the row out at once.
FinanceFlowViewModel::Card &FinanceFlowViewModel::cardOf(const FinanceFlowFiling::Day &filed, bool rowsChanged)
{
    Card &card = m_cards[filed.date];
    if (!card.day)
        card.day = new FinanceFlowDay(this, filed.date, this);
    // A moved version means new sums or entries, so header and rows are both made again. With the
    // version unchanged, a change of names needs only the rows.
    if (card.version != filed.version) {
        const FinanceFlowDayContent content{filed.date, weekdayOf(filed.date), filed.income > 0,
                                            FinanceAmountContent(filed.income, true),
                                            FinanceAmountContent(filed.expense, false)};
        card.row = {filed.date, {QVariant::fromValue(content), QVariant::fromValue(card.day)}};
        card.version = filed.version;
        card.day->refresh();
    } else if (rowsChanged) {
        card.day->refresh();
    }
    return card;
}

void FinanceFlowViewModel::publishDays(bool rowsChanged)
{
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_cards.size());
    // Cards used in this pass are stamped with its number. In pass 7 a card still stamped 6 has no
    // shown entries any more and is removed below.
    const std::uint64_t publication = ++m_publications;
    m_filing.forEachDay([&](const FinanceFlowFiling::Day &filed) {
        if (filed.shown.isEmpty())
            return;
        Card &card = cardOf(filed, rowsChanged);
        card.shownIn = publication;
        rows.append(card.row);
    });
    const bool wasEmpty = isEmpty();
    // The model lets go of the old rows before their day objects are dropped, and deleteLater()
    // postpones the destruction further.
    m_days.setRows(std::move(rows));
    // Days no card shows any more go once their cards have gone.
    m_cards.removeIf([publication](const QHash<QString, Card>::iterator &card) {
        if (card->shownIn == publication)
            return false;
        card->day->deleteLater();
        return true;
    });
    if (wasEmpty != isEmpty())
        Q_EMIT daysChanged();
}

void FinanceFlowViewModel::publishDays(const QStringList &dates)
{
    const bool wasEmpty = isEmpty();
    for (const QString &date : dates) {
        // The cards stand newest first, as their texts order them.
        const QList<KeyedListModel::Row> &rows = m_days.rows();
        // The search relies on keys in descending order. With 2024-05-03 and 2024-05-01 listed,
        // 2024-05-02 gets place 1 with nothing listed and is inserted; 2024-05-01 also gets place
        // 1, but is listed and replaced.
        const auto at = std::partition_point(rows.begin(), rows.end(),
                                             [&](const KeyedListModel::Row &row) { return row.key.compare(date) > 0; });
        const qsizetype place = at - rows.begin();
        const qsizetype listed = at != rows.end() && at->key == date ? 1 : 0;
        const FinanceFlowFiling::Day *filed = m_filing.day(date);
        if (filed && !filed->shown.isEmpty()) {
            m_days.replaceRows(place, place + listed, {cardOf(*filed, false).row});
            continue;
        }
        // For a day that was not listed this replaces an empty range with nothing.
        m_days.replaceRows(place, place + listed, {});
        if (const auto card = m_cards.find(date); card != m_cards.end()) {
            card->day->deleteLater();
            m_cards.erase(card);
        }
    }
    if (wasEmpty != isEmpty())
        Q_EMIT daysChanged();
}

// A text's weekday does not change, so it is looked up once; the empty answer for a text that is
// no day is kept too.
QString FinanceFlowViewModel::weekdayOf(const QString &date)
{
    auto found = m_weekdays.constFind(date);
    if (found == m_weekdays.constEnd())
        found = m_weekdays.insert(date, weekdayName(date));
    return *found;
}

QString FinanceFlowViewModel::weekdayName(const QString &day)
{
    // The calendar's weekday number is used directly as the index, so this order, Sunday at 0,
    // must match it.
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
    // A missing account and an empty account id count alike.
    if (!stored.accountId || stored.accountId->isEmpty())
        return std::nullopt;
    // An entry with a signed amount of -30 gives +30 for its account.
    return std::pair(*stored.accountId, -stored.signedAmount());
}

void FinanceFlowViewModel::edit(const LedgerTransaction &stored)
{
    if (m_frame)
        m_frame->editTransaction(shown(stored));
}

void FinanceFlowViewModel::askDelete(const LedgerTransaction &stored)
{
    // The entry is kept as stored, sign included, because the reversal is worked out from it.
    m_deleteTarget = stored;
    Q_EMIT deleteRequested();
}

void FinanceFlowViewModel::confirmDelete()
{
    // The returned task is dropped: the coroutine starts at once and goes on by itself with its
    // own copy of the entry.
    if (m_deleteTarget && m_frame && m_frame->appState())
        deleteEntry(m_frame->appState(), &m_frame->store(), *m_deleteTarget);
}

} // namespace lumora
