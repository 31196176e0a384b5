/*
 * Turns the store's recurring bills into sorted cards and sends the user's changes back through
 * the store. Store changes and clock ticks both lead to rebuild, which recomputes the items, the
 * rows and then the load state. The row numbers handed to the cards index the same item list that
 * openEdit, setActive and openRun read, so both are replaced together. The edit and run sheets
 * work on copies taken at opening, so a rebuild behind an open sheet does not change which bill it
 * acts on.
 */
#include "FinanceRecurringViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceFormOptions.h"
#include "FinanceNumberText.h"
#include "finance/RecurringMath.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>

namespace lumora {

namespace {

// Base path of the bill calls; a slash and the bill's id are appended to address a single bill.
const auto recurringPath = u"/api/finance/recurring"_qs;

} // namespace

FinanceRecurringCardContent::FinanceRecurringCardContent(const RecurringItem &item, const QDateTime &now, bool switchOn)
    : badge(item.recurring.icon, item.recurring.color), name(item.recurring.name),
      amount(item.recurring.amount, item.recurring.type == u"income"), isActive(item.recurring.active),
      switchOn(switchOn)
{
    const Recurring &bill = item.recurring;
    frequencyText = FinanceRecurringViewModel::freqLabel(bill);
    if (bill.note)
        frequencyText += u" · " + *bill.note;
    // Set before runText, which takes the overdue flag as an input. Both use the same moment, so
    // the flag and the day count cannot disagree about what today is.
    isOverdue = RecurringMath::isOverdue(bill, now, DateUtils::currentCalendar());
    runText =
        FinanceRecurringViewModel::runLabel(item, isOverdue, FinanceRecurringViewModel::daysUntil(item.nextRun, now));
}

FinanceRecurringViewModel::FinanceRecurringViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceRecurringViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // Drops the links to the previous frame's store and clock first; otherwise their signals would
    // go on rebuilding this list after the switch.
    if (m_frame) {
        disconnect(&m_frame->store(), nullptr, this, nullptr);
        if (m_frame->appState())
            disconnect(&m_frame->appState()->clock(), nullptr, this, nullptr);
    }
    m_frame = frame;
    if (frame) {
        connect(&frame->store(), &FinanceStore::recurringChanged, this, &FinanceRecurringViewModel::rebuild);
        connect(&frame->store(), &FinanceStore::errorMessageChanged, this,
                &FinanceRecurringViewModel::errorTextChanged);
        connect(&frame->store(), &FinanceStore::isLoadingChanged, this, &FinanceRecurringViewModel::updateLoadState);
        connect(&frame->store(), &FinanceStore::loadOutcomeChanged, this, &FinanceRecurringViewModel::updateLoadState);
        // Next runs, overdue flags and day counts depend on the time as well as on the bills, so a
        // tick rebuilds even when the store is unchanged.
        if (AppState *state = frame->appState())
            connect(&state->clock(), &Clock::ticked, this, &FinanceRecurringViewModel::rebuild);
    }
    // The rows are rebuilt before frameChanged goes out, so its listeners already find the new
    // frame's bills. With a null frame this empties the list.
    rebuild();
    Q_EMIT frameChanged();
    Q_EMIT errorTextChanged();
}

// The app's clock when there is one, else the system time, so the static helpers get a usable
// moment even without a frame.
QDateTime FinanceRecurringViewModel::now() const
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    return state ? state->clock().now() : QDateTime::currentDateTime();
}

void FinanceRecurringViewModel::rebuild()
{
    // Read once, so that every card of this pass is measured against the same moment, even around
    // midnight.
    const QDateTime at = now();
    m_items = m_frame ? items(m_frame->store().recurring(), at) : QList<RecurringItem>();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_items.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const Recurring &bill = m_items.at(i).recurring;
        // A pending switch value wins over the stored one. With active stored as false and true on
        // its way, the card gets isActive false and switchOn true.
        const bool switchOn = m_switching.value(bill.id, bill.active);
        rows.append({keys.next(bill.id),
                     {QVariant::fromValue(FinanceRecurringCardContent(m_items.at(i), at, switchOn)), int(i)}});
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT changed();
    // Emptiness is one of the inputs of the load state, so this has to follow the replacement of
    // m_items.
    updateLoadState();
}

// Derives the state from the store's flags and the list's emptiness, and signals only a real
// change. Without a frame it stays at Loading.
void FinanceRecurringViewModel::updateLoadState()
{
    const FinanceStore *store = m_frame ? &m_frame->store() : nullptr;
    const LoadState state =
        store ? lumora::loadState(store->hasLoaded(), store->isLoading(), store->loadFailure().has_value(), isEmpty())
              : LoadState::Loading;
    if (state == m_loadState)
        return;
    m_loadState = state;
    Q_EMIT loadStateChanged();
    // errorText depends on the load state too: entering or leaving Failed can hide or reveal the
    // line while the store's message stays the same.
    Q_EMIT errorTextChanged();
}

QString FinanceRecurringViewModel::loadFailure() const
{
    return m_loadState == LoadState::Failed ? m_frame->store().loadFailure().value_or(QString()) : QString();
}

void FinanceRecurringViewModel::retryLoad()
{
    if (m_frame)
        m_frame->store().load();
}

QString FinanceRecurringViewModel::errorText() const
{
    if (!m_frame)
        return {};
    const FinanceStore &store = m_frame->store();
    // Only the message equal to the load failure is held back. A different error, such as one from
    // a later save, still shows while the state is Failed.
    if (m_loadState == LoadState::Failed && store.errorMessage() == store.loadFailure())
        return {};
    return store.errorMessageText();
}

QList<RecurringItem> FinanceRecurringViewModel::items(const QList<Recurring> &bills, const QDateTime &now)
{
    const Calendar calendar = DateUtils::currentCalendar();
    QList<RecurringItem> list;
    list.reserve(bills.size());
    for (const Recurring &bill : bills)
        list.append({bill, RecurringMath::nextRunDate(bill, now, calendar)});
    // A missing next run sorts after a present one, and day keys compare as texts because
    // zero-padded year-month-day order is date order. For example, none, 2024-05-05, 2024-05-03
    // becomes 2024-05-03, 2024-05-05, none.
    std::stable_sort(list.begin(), list.end(), [](const RecurringItem &a, const RecurringItem &b) {
        return a.nextRun && (!b.nextRun || *a.nextRun < *b.nextRun);
    });
    return list;
}

QString FinanceRecurringViewModel::freqLabel(const Recurring &bill)
{
    // Any frequency other than weekly or yearly reads as monthly, so an unknown value still gives
    // a label. Monthly with day 5 gives "每月 5 日".
    const QString period = bill.frequency == u"weekly"   ? u"每周"_qs
                           : bill.frequency == u"yearly" ? u"每年"_qs
                                                         : u"每月"_qs;
    return period + u' ' + QString::number(bill.dayOfMonth) + u" 日";
}

qint64 FinanceRecurringViewModel::daysUntil(const std::optional<QString> &nextRun, const QDateTime &now)
{
    const std::optional<QDateTime> day = DateUtils::parseDay(nextRun);
    if (!day)
        return 0;
    const Calendar calendar = DateUtils::currentCalendar();
    // Both sides are cut to calendar days, so the hour does not count: from 23:50 on 2024-05-02 to
    // 2024-05-05 is 3. A day already past gives a negative number.
    return calendar.day(now).daysTo(calendar.day(*day));
}

// The order of the tests matters. A missing next run comes first because the later branches
// dereference it, and overdue comes before the count so that a late bill shows its date without a
// number of days. What remains with a count of 0 is due today.
QString FinanceRecurringViewModel::runLabel(const RecurringItem &item, bool overdue, qint64 days)
{
    if (!item.nextRun)
        return item.recurring.active ? u"仅手动入账"_qs : u"已停用"_qs;
    if (overdue)
        return u"逾期 · "_qs + *item.nextRun;
    if (days != 0)
        return QString::number(days) + u" 天后 · " + *item.nextRun;
    return u"今天到期 · "_qs + *item.nextRun;
}

// Without a bill the form starts as a monthly expense on day 1 with the first category and
// account. A bill lacking a category or account gets an empty value instead of the first option,
// so editing does not quietly suggest one it never had.
QList<FinanceField> FinanceRecurringViewModel::fields(const std::optional<Recurring> &bill, const LumoraData &data)
{
    const QList<FinanceOption> types = {{u"expense"_qs, u"支出"_qs}, {u"income"_qs, u"收入"_qs}};
    const QList<FinanceOption> frequencies = {
        {u"monthly"_qs, u"每月"_qs}, {u"weekly"_qs, u"每周"_qs}, {u"yearly"_qs, u"每年"_qs}};
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, bill ? bill->name : QString()},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, bill ? bill->type : u"expense"_qs, types},
        {u"amount"_qs, u"金额"_qs, FinanceFieldKind::Number,
         bill ? FinanceNumberText::formText(bill->amount) : QString()},
        {u"categoryId"_qs, u"分类"_qs, FinanceFieldKind::Select,
         bill ? bill->categoryId.value_or(QString()) : FinanceFormOptions::firstId(data.categories),
         FinanceFormOptions::categories(data.categories)},
        {u"accountId"_qs, u"账户"_qs, FinanceFieldKind::Select,
         bill ? bill->accountId.value_or(QString()) : FinanceFormOptions::firstId(data.accounts),
         FinanceFormOptions::accounts(data.accounts)},
        {u"frequency"_qs, u"频率"_qs, FinanceFieldKind::Select, bill ? bill->frequency : u"monthly"_qs, frequencies},
        {u"dayOfMonth"_qs, u"每月几日"_qs, FinanceFieldKind::Number,
         bill ? QString::number(bill->dayOfMonth) : u"1"_qs},
        {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, bill ? bill->note.value_or(QString()) : QString()},
    };
}

void FinanceRecurringViewModel::openEdit(int row)
{
    if (!m_frame || !m_frame->appState() || row < 0 || row >= m_items.size())
        return;
    // Copied out of the list, because a rebuild may reorder the rows while the sheet is open; save
    // and deleteEdited use this copy's id.
    m_editing = m_items.at(row).recurring;
    m_sheetFields = fields(m_editing, m_frame->appState()->data());
    // The contents are announced before the request to open, so the sheet finds its title and
    // fields already updated.
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceRecurringViewModel::openNew()
{
    if (!m_frame || !m_frame->appState())
        return;
    // An empty m_editing is what marks a new bill: it changes the title, hides deletion and makes
    // save create instead of update.
    m_editing.reset();
    m_sheetFields = fields(std::nullopt, m_frame->appState()->data());
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceRecurringViewModel::save(const QVariantMap &result)
{
    if (!m_frame)
        return;
    if (m_editing)
        m_frame->store().put(recurringPath + u'/' + m_editing->id, result);
    else
        m_frame->store().createRecurring(result);
}

void FinanceRecurringViewModel::deleteEdited()
{
    if (m_frame && m_editing)
        m_frame->store().remove(recurringPath + u'/' + m_editing->id);
}

void FinanceRecurringViewModel::setActive(int row, bool active)
{
    if (!m_frame || row < 0 || row >= m_items.size())
        return;
    // Taken by value before rebuild, which replaces m_items and would leave a reference into it
    // dangling.
    const QString id = m_items.at(row).recurring.id;
    // Recorded before the rebuild, so the card shows the new position at once instead of waiting
    // for the server.
    m_switching.insert(id, active);
    rebuild();
    sendActive(id, active);
}

// The id is passed by value because the coroutine outlives the call that started it; a reference
// could be gone after the wait.
QCoro::Task<> FinanceRecurringViewModel::sendActive(QString id, bool active)
{
    const QPointer<FinanceRecurringViewModel> self(this);
    const QPointer<FinanceStore> store(&m_frame->store());
    const QString path = recurringPath + u'/' + id;
    const QVariantMap body{{u"active"_qs, active}};
    co_await store->put(path, body);
    // The view model may be destroyed during the wait, so no member is touched before this test.
    if (!self)
        co_return;
    // A success has reloaded the bills; a failure leaves the stored value to show again.
    m_switching.remove(id);
    rebuild();
}

void FinanceRecurringViewModel::openRun(int row)
{
    // An inactive bill is refused here as well, whatever the button shows. The range test has to
    // come first, since it guards the access by row.
    if (row < 0 || row >= m_items.size() || !m_items.at(row).recurring.active)
        return;
    m_runBill = FinanceRunBill(m_items.at(row).recurring);
    Q_EMIT runChanged();
    Q_EMIT runRequested();
}

void FinanceRecurringViewModel::run(const QString &day)
{
    // Books the copy made by openRun, not a row, so a list reordered in the meantime cannot
    // redirect the booking.
    if (m_frame && m_frame->appState())
        m_frame->store().runRecurring(m_runBill.recurring(), day, *m_frame->appState());
}

} // namespace lumora
