/*
 * Turns the ledger document into a month grid and the list of one day's entries. A document comes
 * in through showState(), driven by the frame's state and clock, or through the public show();
 * both hand over a DocumentChange, so that the month index is updated together with the entries it
 * points into. shiftMonth() and select() only move the view over the document already held. All
 * these paths end in rebuild(), which derives both models, the texts and the sums from the held
 * document, month, selected day and moment, then emits changed().
 */
#include "FinanceCalendarViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceFlowViewModel.h"
#include "FinanceRootViewModel.h"
#include "finance/CalendarMath.h"
#include "util/Background.h"
#include "util/DateUtils.h"
#include "util/MoneyFormatter.h"

#include <cmath>

namespace lumora {

namespace {

// Year and month of a key of two whole decimal numbers.
std::optional<std::pair<int, int>> yearAndMonth(const QString &month)
{
    // Empty parts are dropped, so "2024--05" still reads as 2024 and 5. The month's range is not
    // checked: "2024-13" gives 13.
    const QStringList parts = month.split(u'-', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    bool yearRead = false;
    bool monthRead = false;
    const int year = parts.at(0).toInt(&yearRead, 10);
    const int number = parts.at(1).toInt(&monthRead, 10);
    if (!yearRead || !monthRead)
        return std::nullopt;
    return std::pair(year, number);
}

} // namespace

FinanceCalendarViewModel::FinanceCalendarViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceCalendarViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // This must run while m_frame still names the old frame. Both senders are dropped, the state
    // and its clock, or the old ledger would go on refreshing this view.
    if (m_frame && m_frame->appState()) {
        disconnect(m_frame->appState(), nullptr, this, nullptr);
        disconnect(&m_frame->appState()->clock(), nullptr, this, nullptr);
    }
    m_frame = frame;
    // A serial belongs to one state's documents and says nothing about those of the next state.
    m_shownSerial.reset();
    AppState *state = frame ? frame->appState() : nullptr;
    if (state) {
        connect(state, &AppState::dataChanged, this, &FinanceCalendarViewModel::showState);
        // Today's circle moves at midnight.
        connect(&state->clock(), &Clock::ticked, this, &FinanceCalendarViewModel::showState);
    }
    // startAt() only sets the month and the day; the rebuild within showState() is what draws
    // them, so it has to come second.
    startAt(state ? state->clock().now() : QDateTime::currentDateTime());
    showState();
    Q_EMIT frameChanged();
}

void FinanceCalendarViewModel::startAt(const QDateTime &now)
{
    m_month = DateUtils::monthKey(now);
    m_selectedDate = DateUtils::todayKey(now);
}

void FinanceCalendarViewModel::showState()
{
    const AppState *state = m_frame ? m_frame->appState() : nullptr;
    if (!state) {
        show(LumoraData(), QDateTime::currentDateTime());
        return;
    }
    // The change is worked out from the old serial and the old document, so both must still be in
    // place here. The new serial is stored only after the document has been taken over.
    show(state->data(), state->changeSince(m_shownSerial, m_document), state->clock().now());
    m_shownSerial = state->dataSerial();
}

void FinanceCalendarViewModel::show(const LumoraData &document, const QDateTime &now)
{
    show(document, DocumentChange::between(m_document, document), now);
    // This document came from the caller, so no serial of the state describes it. showState() sets
    // the serial again after its own call.
    m_shownSerial.reset();
}

void FinanceCalendarViewModel::show(const LumoraData &document, const DocumentChange &change, const QDateTime &now)
{
    LumoraData previous = std::exchange(m_document, document);
    // The index holds positions in m_document.transactions. It has to follow the new list before
    // rebuild() looks entries up by those positions.
    m_months.update(m_document.transactions, change.transactions);
    m_now = now;
    rebuild();
    // This may be the last copy of years of entries: it is freed on a worker, not in this frame.
    runInBackground([previous = std::move(previous)] {});
}

QStringList FinanceCalendarViewModel::weekdayNames()
{
    return {u"日"_qs, u"一"_qs, u"二"_qs, u"三"_qs, u"四"_qs, u"五"_qs, u"六"_qs};
}

QString FinanceCalendarViewModel::selectedWeekday() const
{
    return FinanceFlowViewModel::weekdayName(m_selectedDate);
}

QString FinanceCalendarViewModel::monthTitle(const QString &month)
{
    const std::optional<std::pair<int, int>> read = yearAndMonth(month);
    if (!read)
        return month;
    return QString::number(read->first) + u" 年 " + QString::number(read->second) + u" 月";
}

std::optional<QString> FinanceCalendarViewModel::shifted(const QString &month, int step)
{
    const std::optional<std::pair<int, int>> read = yearAndMonth(month);
    if (!read)
        return std::nullopt;
    auto [year, number] = *read;
    // The loops carry whole years: "2024-11" and 3 give 14, then 2 of 2025; "2024-01" and -1 give
    // 0, then 12 of 2023.
    number += step;
    while (number > 12) {
        number -= 12;
        ++year;
    }
    while (number < 1) {
        number += 12;
        --year;
    }
    // The zero padding matters, since month keys are compared with the start of day texts such as
    // "2025-02-09".
    return QString::asprintf("%04d-%02d", year, number);
}

void FinanceCalendarViewModel::shiftMonth(int step)
{
    const std::optional<QString> month = shifted(m_month, step);
    if (!month)
        return;
    // The selected day is left alone, so the day list can belong to another month than the grid.
    m_month = *month;
    rebuild();
}

void FinanceCalendarViewModel::select(const QString &date)
{
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    rebuild();
}

void FinanceCalendarViewModel::edit(int row)
{
    // The row is the "row" value of m_dayRows, which is the index in m_selected. One out of range
    // is ignored.
    if (m_frame && row >= 0 && row < m_selected.size())
        m_frame->editTransaction(m_selected.at(row));
}

void FinanceCalendarViewModel::rebuild()
{
    // Only the entries of the month or of the selected day are copied with absolute amounts; the
    // figures count the same entries as over the whole list (an entry is in the month whose key its
    // day text starts with). The selected day's entries are among those of its own first seven
    // characters.
    const QList<LedgerTransaction> &all = m_document.transactions;
    QList<LedgerTransaction> ofMonth;
    for (qsizetype index : m_months.entriesOf(m_month))
        ofMonth.append(FinanceFlowViewModel::shown(all.at(index)));
    m_selected.clear();
    // Looked up apart from the month's entries because the selected day may lie outside m_month.
    // "2024-05-17" looks under "2024-05", and the full comparison then keeps that day only.
    for (qsizetype index : m_months.entriesOf(QStringView(m_selectedDate).left(7))) {
        if (all.at(index).date == m_selectedDate)
            m_selected.append(FinanceFlowViewModel::shown(all.at(index)));
    }
    const QHash<QString, DayStat> figures = CalendarMath::dailyStats(ofMonth, m_month);
    m_spendingText = u"支出 ¥"_qs + MoneyFormatter::money(CalendarMath::monthlyTotals(ofMonth, m_month).expense);

    const QString today = DateUtils::todayKey(m_now);
    QList<KeyedListModel::Row> cells;
    for (const CalendarCell &cell : CalendarMath::grid(m_month)) {
        FinanceCalendarCellContent content{cell.date, cell.day, cell.isOtherMonth, cell.date == today,
                                           cell.date == m_selectedDate};
        // The figures come from m_month's entries alone, so cells of the neighbouring months stay
        // without texts even when those days have entries.
        if (const auto found = figures.constFind(cell.date); found != figures.constEnd()) {
            if (found->expense > 0)
                content.expenseText = u"-"_qs + MoneyFormatter::shortForm(found->expense);
            if (found->income > 0)
                content.incomeText = u"+"_qs + MoneyFormatter::shortForm(found->income);
        }
        cells.append({cell.date, {QVariant::fromValue(content)}});
    }
    m_cells.setRows(std::move(cells));

    // The loop below adds to these members, so they start from zero at each rebuild. The amounts
    // are already absolute: spending stored as -20 adds 20.
    m_selectedIncome = 0;
    m_selectedExpense = 0;
    QList<KeyedListModel::Row> rows;
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_selected.size(); ++i) {
        const LedgerTransaction &entry = m_selected.at(i);
        (entry.isIncome() ? m_selectedIncome : m_selectedExpense) += entry.amount;
        // The date is left out of the subtitle, since all these rows share the selected day.
        const FinanceTransactionRowContent content(entry, m_document.category(entry.categoryId),
                                                   m_document.account(entry.accountId), false);
        rows.append({keys.next(entry.id), {QVariant::fromValue(content), QVariant(int(i))}});
    }
    m_dayRows.setRows(std::move(rows));
    // Emitted last, so that whoever reads the properties now finds the texts, the sums and both
    // models of the same rebuild.
    Q_EMIT changed();
}

} // namespace lumora
