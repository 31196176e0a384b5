/*
 * Turns the ledger's document, bills and goals into the texts and keyed rows of the dashboard.
 * setFrame ties the frame's store, app state and clock to showFrame, which gathers their current
 * values for the private show; that one files the change into the month index, computes m_figures
 * and refills the models before it emits changed(). The public show takes the same path for
 * records handed in directly. m_document, m_months and m_figures must stay in step: a change is
 * applied to the index as the last show left it, so it has to be measured from the document shown
 * then.
 */
#include "FinanceDashboardViewModel.h"

#include "DesignSystem/ColorHex.h"
#include "FinanceFlowKeys.h"
#include "FinanceFlowViewModel.h"
#include "util/Background.h"
#include "util/DateUtils.h"
#include "util/MoneyFormatter.h"

#include <QCoroTask>

#include <array>

namespace lumora {

namespace {

// How each type of the figures' assets is shown; the dot is tinted by a theme role, or by the colour
// when the role is empty.
struct AssetLook {
    const char16_t *type;
    const char16_t *label;
    const char16_t *tintRole;
};

constexpr std::array<AssetLook, 4> assetLooks = {{
    {u"cash", u"现金", u"accent"},
    {u"bank", u"银行卡", u"income"},
    {u"credit", u"信用", u""},
    {u"other", u"其他", u"textTertiary"},
}};

// One row a value, keyed by one of its texts.
template <typename Value> QList<KeyedListModel::Row> rowsOf(const QList<Value> &values, QString Value::*key)
{
    // The key is picked by a pointer to member, so one template serves tiles, slices and months; a
    // row holds a single value because their models have a single role.
    QList<KeyedListModel::Row> rows;
    rows.reserve(values.size());
    for (const Value &value : values)
        rows.append({value.*key, {QVariant::fromValue(value)}});
    return rows;
}

} // namespace

QString AssetSlice::amountText() const
{
    return u"¥"_qs + MoneyFormatter::shortForm(amount);
}

FinanceDashboardViewModel::FinanceDashboardViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceDashboardViewModel::setFrame(FinanceRootViewModel *frame)
{
    // Setting the same frame again must not connect a second time, or one change would run
    // showFrame twice.
    if (frame == m_frame)
        return;
    // Store, state and clock are separate senders, so each is disconnected by itself; a connection
    // left behind would let the old frame's changes redraw this one.
    if (m_frame) {
        disconnect(&m_frame->store(), nullptr, this, nullptr);
        if (m_frame->appState()) {
            disconnect(m_frame->appState(), nullptr, this, nullptr);
            disconnect(&m_frame->appState()->clock(), nullptr, this, nullptr);
        }
    }
    m_frame = frame;
    // The serial belongs to the old frame's state and says nothing about the new one's document.
    m_shownSerial.reset();
    if (frame) {
        connect(&frame->store(), &FinanceStore::recurringChanged, this, &FinanceDashboardViewModel::showFrame);
        connect(&frame->store(), &FinanceStore::goalsChanged, this, &FinanceDashboardViewModel::showFrame);
        if (AppState *state = frame->appState()) {
            connect(state, &AppState::dataChanged, this, &FinanceDashboardViewModel::showFrame);
            connect(&state->clock(), &Clock::ticked, this, &FinanceDashboardViewModel::showFrame);
        }
    }
    showFrame();
    // Emitted after showFrame, so that a listener already finds the new frame's figures.
    Q_EMIT frameChanged();
}

void FinanceDashboardViewModel::showFrame()
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    if (!state) {
        // Empty records clear the bills, goals and recent entries, while the four tiles stay with
        // the figures of an empty document. This overload also resets the serial.
        show({}, {}, {}, QDateTime::currentDateTime());
        return;
    }
    // changeSince reads m_shownSerial and m_document before show replaces the document, so the
    // change runs from what is on screen to the state's current data.
    show(state->data(), state->changeSince(m_shownSerial, m_document), m_frame->store().recurring(),
         m_frame->store().goals(), state->clock().now());
    // Noted only after the document is shown, as the starting point of the next changeSince.
    m_shownSerial = state->dataSerial();
}

void FinanceDashboardViewModel::show(const LumoraData &document, const QList<Recurring> &recurring,
                                     const QList<FinanceGoal> &goals, const QDateTime &now)
{
    // The comparison is finished before the other overload is entered, so it still sees the old
    // m_document.
    show(document, DocumentChange::between(m_document, document), recurring, goals, now);
    // This document did not come through showFrame, so no serial of the state stands for it.
    m_shownSerial.reset();
}

void FinanceDashboardViewModel::show(const LumoraData &document, const DocumentChange &change,
                                     const QList<Recurring> &recurring, const QList<FinanceGoal> &goals,
                                     const QDateTime &now)
{
    // The change must lead from the old m_document to this one. The old copy is kept for the
    // worker at the end.
    LumoraData previous = std::exchange(m_document, document);
    // Comes before compute, which reads the months from this index.
    m_months.update(m_document.transactions, change.transactions);
    // One calendar and one moment serve the figures and the due texts, so a row cannot disagree
    // with the figures when midnight passes in between.
    const Calendar calendar = DateUtils::currentCalendar();
    m_figures = DashboardFigures::compute(m_document, m_months, recurring, goals, now, calendar);

    QList<KeyedListModel::Row> upcoming;
    FinanceRowKeys billKeys;
    for (qsizetype i = 0; i < m_figures.upcoming.size(); ++i) {
        const DashboardRecurringItem &item = m_figures.upcoming.at(i);
        DashboardUpcomingRow row;
        row.bill = FinanceRunBill(item.recurring);
        row.dayLine = item.nextRun + u" · " + FinanceFlowViewModel::weekdayName(item.nextRun);
        row.amount = row.bill.amount();
        row.dueText = DashboardFigures::dueText(item.nextRun, now, calendar);
        row.isOverdue = DashboardFigures::isOverdue(item.nextRun, now, calendar);
        // The second value is showsDivider, true for each row but the last: with three bills, 1 <
        // 3 and 2 < 3 hold, 3 < 3 does not.
        upcoming.append({billKeys.next(item.recurring.id),
                         {QVariant::fromValue(row), QVariant(i + 1 < m_figures.upcoming.size())}});
    }
    m_upcoming.setRows(std::move(upcoming));

    // The tiles' labels are fixed and differ from one another, so they can serve as keys.
    m_tiles.setRows(rowsOf(tiles(m_figures), &DashboardTile::label));
    m_assets.setRows(rowsOf(assetSlices(m_figures), &AssetSlice::key));
    m_trend.setRows(rowsOf(trendMonths(m_figures), &TrendMonth::key));
    QList<KeyedListModel::Row> goalRows;
    FinanceRowKeys goalKeys;
    // Takes the goals from the figures rather than from the argument, so that the rows agree with
    // goalsIsEmpty().
    for (const FinanceGoal &goal : m_figures.goals)
        goalRows.append({goalKeys.next(goal.id), {QVariant::fromValue(goalContent(goal, now, calendar))}});
    m_goals.setRows(std::move(goalRows));

    QList<KeyedListModel::Row> recent;
    FinanceRowKeys entryKeys;
    for (qsizetype i = 0; i < m_figures.recent.size(); ++i) {
        const LedgerTransaction &entry = m_figures.recent.at(i);
        // m_document is already the new document here, so category and account come from the same
        // records as the entry.
        const FinanceTransactionRowContent row(entry, m_document.category(entry.categoryId),
                                               m_document.account(entry.accountId), true);
        recent.append(
            {entryKeys.next(entry.id), {QVariant::fromValue(row), QVariant(i + 1 < m_figures.recent.size())}});
    }
    m_recent.setRows(std::move(recent));
    // Emitted once the models are filled, so that the empty flags and today's texts change
    // together with the rows.
    Q_EMIT changed();
    // This may be the last copy of years of entries: it is freed on a worker, not in this frame.
    runInBackground([previous = std::move(previous)] {});
}

QString FinanceDashboardViewModel::todayExpenseText() const
{
    return u"¥"_qs + MoneyFormatter::money(m_figures.todayExpense);
}

QString FinanceDashboardViewModel::todayIncomeText() const
{
    return u"¥"_qs + MoneyFormatter::money(m_figures.todayIncome);
}

QList<DashboardTile> FinanceDashboardViewModel::tiles(const DashboardFigures &figures)
{
    // A balance of exactly 0 takes the income tint; 3000 in and 3200 out gives -200 and the
    // expense tint.
    const double balance = figures.income - figures.expense;
    return {
        {u"本月结余"_qs, u"¥"_qs + MoneyFormatter::money(balance), balance >= 0 ? u"income"_qs : u"expense"_qs,
         figures.monthKey},
        {u"本月收入"_qs, u"¥"_qs + MoneyFormatter::money(figures.income), u"income"_qs,
         QString::number(figures.incomeCount) + u" 笔"},
        {u"本月支出"_qs, u"¥"_qs + MoneyFormatter::money(figures.expense), u"expense"_qs,
         QString::number(figures.expenseCount) + u" 笔"},
        {u"总资产"_qs, u"¥"_qs + MoneyFormatter::money(figures.totalBalance), u"accent"_qs,
         QString::number(figures.accountCount) + u" 个账户"},
    };
}

QList<AssetSlice> FinanceDashboardViewModel::assetSlices(const DashboardFigures &figures)
{
    QList<AssetSlice> slices;
    for (const AccountTypeBalance &balance : figures.assets) {
        AssetSlice slice;
        slice.key = balance.type;
        slice.amount = balance.amount;
        for (const AssetLook &look : assetLooks) {
            if (balance.type == look.type) {
                slice.label = QString::fromUtf16(look.label);
                slice.tintRole = QString::fromUtf16(look.tintRole);
            }
        }
        // Holds for credit, whose look names no role, and for a type that assetLooks does not
        // list, which keeps an empty label too.
        if (slice.tintRole.isEmpty())
            slice.tintColor = colorFromHex(u"#7B96B5");
        slices.append(slice);
    }
    return slices;
}

QList<TrendMonth> FinanceDashboardViewModel::trendMonths(const DashboardFigures &figures)
{
    QList<TrendMonth> months;
    // Both bars are measured against the same trendMax, so heights can be compared between income
    // and expense and from month to month.
    for (const MonthSums &sums : figures.trend) {
        months.append({sums.key, sums.label, sums.income, sums.expense,
                       DashboardFigures::barHeight(sums.income, figures.trendMax, chartHeight),
                       DashboardFigures::barHeight(sums.expense, figures.trendMax, chartHeight)});
    }
    return months;
}

DashboardGoalContent FinanceDashboardViewModel::goalContent(const FinanceGoal &goal, const QDateTime &now,
                                                            const Calendar &calendar)
{
    const double progress = DashboardFigures::goalProgress(goal);
    DashboardGoalContent content;
    // The default stands in only for an absent icon; one stored as an empty text is kept as it is.
    content.title = goal.icon.value_or(u"🎯"_qs) + u' ' + goal.name;
    content.amountsText = u"¥"_qs + MoneyFormatter::shortForm(goal.currentAmount) + u" / ¥" +
                          MoneyFormatter::shortForm(goal.targetAmount);
    content.deadlineText = DashboardFigures::goalDeadlineText(goal, now, calendar);
    // goalProgress counts in percent, the ring in shares of one: 45 becomes 0.45, while
    // percentText is made from the 45.
    content.fraction = progress / 100;
    content.percentText = DashboardFigures::percentText(progress);
    content.ringColor = colorFromHex(goal.color.value_or(u"#E89B3F"_qs));
    return content;
}

void FinanceDashboardViewModel::openFlow()
{
    // The frame is held by a QPointer, which turns null when the frame is destroyed; the link then
    // does nothing.
    if (m_frame)
        m_frame->showSection(FinanceSection::flow);
}

void FinanceDashboardViewModel::openRecurring()
{
    if (m_frame)
        m_frame->showSection(FinanceSection::recurring);
}

void FinanceDashboardViewModel::run(const FinanceRunBill &bill, const QString &day)
{
    // The booking needs the state as well as the store, and the state is dereferenced below.
    if (!m_frame || !m_frame->appState())
        return;
    // The booking belongs to the tab's store and runs to its end whatever happens to the section.
    m_frame->store().runRecurring(bill.recurring(), day, *m_frame->appState());
}

} // namespace lumora
