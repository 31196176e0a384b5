/*
 * Keeps the cards of planned income and expenses in step with the store, the app data and the
 * clock. A change in one of these runs rebuild(), which filters and sorts the items into m_pending
 * and deals their cards out to two models whose rows all index that one list. openEdit() and
 * askRealize() copy the chosen item, and the later save, delete or confirm works on the copy, so
 * the matching open or ask call has to come first. Realizing runs as a coroutine that holds its
 * own copy of the item.
 */
#include "FinancePlannedViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceFormOptions.h"
#include "FinanceNumberText.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

const auto plannedPath = u"/api/finance/planned"_qs;

// The three steps run in order and outlive the section: they belong to the state and the tab's store.
QCoro::Task<> realizeItem(QPointer<AppState> state, QPointer<FinanceStore> store, Planned item)
{
    // Both pointers are weak and the item is held by value, so the coroutine depends neither on
    // the view model nor on its realize target staying in place while it is suspended.
    if (!state || !store)
        co_return;
    const bool realized = co_await store->realizePlanned(item.id);
    // Either object can be destroyed during a co_await, so both are checked again after each one
    // that is followed by more work.
    if (!state || !store)
        co_return;
    // The balance moves only after the server has accepted the realize and only for an item with
    // an account. A failed realize skips this step but still pulls the document below.
    if (realized && item.accountId && !item.accountId->isEmpty()) {
        BalanceChangeMap changes;
        changes.insert(*item.accountId, FinancePlannedViewModel::balanceChange(item));
        co_await store->applyBalanceDelta(std::move(changes));
        if (!state || !store)
            co_return;
    }
    co_await store->pullDocument(*state);
}

} // namespace

FinancePlannedCardContent::FinancePlannedCardContent(const Planned &item,
                                                     const std::optional<FinanceCategory> &category, qint64 days)
    : name(item.name), isPast(days < 0), amount(item.amount, item.type == u"income"),
      note(item.note.value_or(QString()))
{
    const QString fallback = item.type == u"income" ? u"💰"_qs : u"💸"_qs;
    // A category without an icon gets the fallback icon but keeps its own color in the badge.
    const QString icon = category && category->icon ? *category->icon : fallback;
    badge = FinanceBadgeContent(icon, category ? category->color : std::nullopt);
    dayText = item.expectedDate + u" · " + FinancePlannedViewModel::statusText(days);
}

FinancePlannedViewModel::FinancePlannedViewModel(QObject *parent) : QObject(parent)
{
}

void FinancePlannedViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // The old frame's store, state and clock are cut off first; otherwise their signals would go
    // on triggering rebuilds for a frame no longer shown.
    if (m_frame) {
        disconnect(&m_frame->store(), nullptr, this, nullptr);
        if (m_frame->appState()) {
            disconnect(m_frame->appState(), nullptr, this, nullptr);
            disconnect(&m_frame->appState()->clock(), nullptr, this, nullptr);
        }
    }
    m_frame = frame;
    if (frame) {
        connect(&frame->store(), &FinanceStore::plannedChanged, this, &FinancePlannedViewModel::rebuild);
        connect(&frame->store(), &FinanceStore::errorMessageChanged, this, &FinancePlannedViewModel::errorTextChanged);
        // The state's signals are connected only if the frame already has a state when it is
        // assigned here.
        if (AppState *state = frame->appState()) {
            connect(state, &AppState::dataChanged, this, &FinancePlannedViewModel::rebuild);
            // The day counts depend on the current time, so a tick has to rebuild the cards even
            // when no data changed.
            connect(&state->clock(), &Clock::ticked, this, &FinancePlannedViewModel::rebuild);
        }
    }
    rebuild();
    Q_EMIT frameChanged();
    Q_EMIT errorTextChanged();
}

QDateTime FinancePlannedViewModel::now() const
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    return state ? state->clock().now() : QDateTime::currentDateTime();
}

void FinancePlannedViewModel::rebuild()
{
    m_pending = m_frame ? pending(m_frame->store().planned()) : QList<Planned>();
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    const QDateTime at = now();
    QList<KeyedListModel::Row> payable;
    QList<KeyedListModel::Row> receivable;
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const Planned &item = m_pending.at(i);
        const std::optional<FinanceCategory> category =
            state ? state->data().category(item.categoryId) : std::optional<FinanceCategory>();
        KeyedListModel::Row row{
            keys.next(item.id),
            {QVariant::fromValue(FinancePlannedCardContent(item, category, daysUntil(item.expectedDate, at))), int(i)}};
        (item.type == u"income" ? receivable : payable).append(std::move(row));
    }
    m_payable.setRows(std::move(payable));
    m_receivable.setRows(std::move(receivable));
    Q_EMIT changed();
}

QString FinancePlannedViewModel::errorText() const
{
    return m_frame ? m_frame->store().errorMessageText() : QString();
}

QList<Planned> FinancePlannedViewModel::pending(const QList<Planned> &items)
{
    QList<Planned> list;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(list),
                 [](const Planned &item) { return item.status != u"realized"; });
    // Comparing text gives date order as long as the keys are zero-padded year-month-day. Items
    // due on the same day keep the store's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Planned &a, const Planned &b) { return a.expectedDate < b.expectedDate; });
    return list;
}

qint64 FinancePlannedViewModel::daysUntil(const QString &expectedDate, const QDateTime &now)
{
    const std::optional<QDateTime> day = DateUtils::parseDay(expectedDate);
    // An unreadable day counts as 0, so its card reads "今天" and is not marked as past.
    if (!day)
        return 0;
    const Calendar calendar = DateUtils::currentCalendar();
    // Whole days are compared, so the hour doesn't matter: from any time on 2024-04-29 to
    // 2024-05-02 is 3, and to 2024-04-28 is -1.
    return calendar.day(now).daysTo(calendar.day(*day));
}

QString FinancePlannedViewModel::statusText(qint64 days)
{
    if (days < 0)
        return u"已逾期 "_qs + QString::number(-days) + u" 天";
    if (days == 0)
        return u"今天"_qs;
    return QString::number(days) + u" 天后";
}

double FinancePlannedViewModel::balanceChange(const Planned &item)
{
    return signedAmount(item.type, item.amount);
}

QList<FinanceField> FinancePlannedViewModel::fields(const std::optional<Planned> &item, const LumoraData &data,
                                                    const QString &today)
{
    const QList<FinanceOption> types = {{u"expense"_qs, u"待付"_qs}, {u"income"_qs, u"待收"_qs}};
    // A new item starts on the first category and account. An existing item without one keeps the
    // empty id, so opening the form doesn't preselect a choice the item never had.
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, item ? item->name : QString()},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, item ? item->type : u"expense"_qs, types},
        {u"amount"_qs, u"金额"_qs, FinanceFieldKind::Number,
         item ? FinanceNumberText::formText(item->amount) : QString()},
        {u"expectedDate"_qs, u"预计日期"_qs, FinanceFieldKind::Date, item ? item->expectedDate : today},
        {u"categoryId"_qs, u"分类"_qs, FinanceFieldKind::Select,
         item ? item->categoryId.value_or(QString()) : FinanceFormOptions::firstId(data.categories),
         FinanceFormOptions::categories(data.categories)},
        {u"accountId"_qs, u"账户"_qs, FinanceFieldKind::Select,
         item ? item->accountId.value_or(QString()) : FinanceFormOptions::firstId(data.accounts),
         FinanceFormOptions::accounts(data.accounts)},
        {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, item ? item->note.value_or(QString()) : QString()},
    };
}

void FinancePlannedViewModel::openEdit(int row)
{
    if (!m_frame || !m_frame->appState() || row < 0 || row >= m_pending.size())
        return;
    // Copied because a rebuild may reorder m_pending while the form is open; the row number could
    // then mean another item.
    m_editing = m_pending.at(row);
    m_sheetFields = fields(m_editing, m_frame->appState()->data(), DateUtils::todayKey(now()));
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinancePlannedViewModel::openNew()
{
    if (!m_frame || !m_frame->appState())
        return;
    // Clearing the edited item is what makes save() create a new one and hides the delete action.
    m_editing.reset();
    m_sheetFields = fields(std::nullopt, m_frame->appState()->data(), DateUtils::todayKey(now()));
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinancePlannedViewModel::save(const QVariantMap &result)
{
    if (!m_frame)
        return;
    if (m_editing)
        m_frame->store().put(plannedPath + u'/' + m_editing->id, result);
    else
        m_frame->store().createPlanned(result);
}

void FinancePlannedViewModel::deleteEdited()
{
    if (m_frame && m_editing)
        m_frame->store().remove(plannedPath + u'/' + m_editing->id);
}

void FinancePlannedViewModel::addTransaction(int row)
{
    if (m_frame && row >= 0 && row < m_pending.size())
        m_frame->addFromPlanned(m_pending.at(row));
}

void FinancePlannedViewModel::askRealize(int row)
{
    if (row < 0 || row >= m_pending.size())
        return;
    // The item is remembered rather than its row, so the confirmation still applies to it if the
    // list changes while the dialog is open.
    m_realizeTarget = m_pending.at(row);
    Q_EMIT realizeRequested();
}

void FinancePlannedViewModel::confirmRealize()
{
    if (m_frame && m_realizeTarget)
        realizeItem(m_frame->appState(), &m_frame->store(), *m_realizeTarget);
}

} // namespace lumora
