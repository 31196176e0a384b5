/*
 * Works out the month's budget rows from a document and writes a changed list of budgets back. The
 * state's dataChanged and the clock's ticks both lead through showFrame to show, which renews
 * categories, rows, totals and cards together, so a new month is picked up at a tick. Opening the
 * sheet fixes its target and fields; save merges the form's result into a copy of the state's
 * budgets through upserted, and deleteEdited filters such a copy. Both hand the complete list to
 * one coroutine that saves, publishes and pulls.
 */
#include "FinanceBudgetsViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceNumberText.h"
#include "util/DateUtils.h"
#include "util/Identifiers.h"
#include "util/MoneyFormatter.h"
#include "util/NumberFormat.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The write outlives the section: it belongs to the state and to the tab's store.
QCoro::Task<> saveBudgetList(QPointer<AppState> state, QPointer<FinanceStore> store, QList<Budget> budgets)
{
    if (!state || !store)
        co_return;
    co_await state->repository().saveBudgets(std::move(budgets));
    // The state may have gone during the save, so it is checked again before use; the store is
    // needed only for the pull.
    if (!state)
        co_return;
    state->publishRepositoryDocument();
    if (store)
        co_await store->pullDocument(*state);
}

QString percentFigure(double percent)
{
    return NumberFormat::printfFixed(percent, 0) + u'%';
}

bool isOfCategory(const Budget &budget, const QString &categoryId)
{
    // A budget without a category belongs to none, so it gets no row and is not picked by a
    // category lookup.
    return budget.categoryId && *budget.categoryId == categoryId;
}

} // namespace

FinanceBudgetCardContent::FinanceBudgetCardContent(const BudgetRow &row)
    : badge(row.category.icon, row.category.color), name(row.category.name),
      percentText(percentFigure(row.usage.percent)), bar(row.usage.percent, row.usage.level),
      spentText(u"已用 ¥"_qs + MoneyFormatter::money(row.usage.spent)),
      amountText(u"¥"_qs + MoneyFormatter::money(row.usage.amount))
{
}

FinanceBudgetsViewModel::FinanceBudgetsViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceBudgetsViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    if (m_frame && m_frame->appState()) {
        // State and clock are two senders, and each has to be disconnected by itself.
        disconnect(m_frame->appState(), nullptr, this, nullptr);
        disconnect(&m_frame->appState()->clock(), nullptr, this, nullptr);
    }
    m_frame = frame;
    if (frame && frame->appState()) {
        connect(frame->appState(), &AppState::dataChanged, this, &FinanceBudgetsViewModel::showFrame);
        connect(&frame->appState()->clock(), &Clock::ticked, this, &FinanceBudgetsViewModel::showFrame);
    }
    showFrame();
    Q_EMIT frameChanged();
}

void FinanceBudgetsViewModel::showFrame()
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    // Without a state an empty document is shown, which clears the rows and totals of the previous
    // frame.
    if (state)
        show(state->data(), state->clock().now());
    else
        show({}, QDateTime::currentDateTime());
}

void FinanceBudgetsViewModel::show(const LumoraData &document, const QDateTime &now)
{
    const QDate today = DateUtils::currentCalendar().day(now);
    // Kept for openSheet, which offers these categories in the form of a new budget.
    m_categories = expenseCategories(document);
    m_rows = budgetRows(document, today.year(), today.month());
    m_totals = totalsOf(m_rows);
    QList<KeyedListModel::Row> cards;
    cards.reserve(m_rows.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // The index is the one openEdit uses to find the row in m_rows.
        cards.append({keys.next(m_rows.at(i).budget.id),
                      {QVariant::fromValue(FinanceBudgetCardContent(m_rows.at(i))), QVariant(int(i))}});
    }
    m_budgets.setRows(std::move(cards));
    Q_EMIT changed();
}

QString FinanceBudgetsViewModel::totalText() const
{
    return u"¥"_qs + MoneyFormatter::money(m_totals.spent) + u" / ¥" + MoneyFormatter::money(m_totals.limit);
}

QString FinanceBudgetsViewModel::totalUsedText() const
{
    // With a limit of 1000 and 1200 spent, the remainder reads 0 while the percentage still shows
    // 120%.
    const double left = std::max(m_totals.limit - m_totals.spent, 0.0);
    return percentFigure(m_totals.percent) + u" 已用 · 剩余 ¥" + MoneyFormatter::money(left);
}

QList<FinanceCategory> FinanceBudgetsViewModel::expenseCategories(const LumoraData &document)
{
    QList<FinanceCategory> categories;
    for (const FinanceCategory &category : document.categories) {
        if (category.type == u"expense")
            categories.append(category);
    }
    return categoriesInOrder(categories);
}

QList<BudgetRow> FinanceBudgetsViewModel::budgetRows(const LumoraData &document, int year, int month)
{
    // The document is const, so the amounts are made absolute in a copy, where an entry of -50
    // counts as 50. One copy made before the loop serves all categories.
    QList<LedgerTransaction> absolute = document.transactions;
    for (LedgerTransaction &entry : absolute)
        entry.amount = std::abs(entry.amount);
    QList<BudgetRow> rows;
    for (const FinanceCategory &category : expenseCategories(document)) {
        const Budget *found = nullptr;
        const Budget *first = nullptr;
        // Looks for the budget of the given month and remembers the category's first one as a
        // fallback. With budgets for January and March and month 5, found stays null and January's
        // is used.
        for (const Budget &budget : document.budgets) {
            if (!isOfCategory(budget, category.id))
                continue;
            if (!first)
                first = &budget;
            if (budget.year == year && budget.month == month) {
                found = &budget;
                break;
            }
        }
        if (!first)
            continue;
        // A copy takes the requested month, so the document's own budget keeps its old one. Its id
        // stays too, which lets an edit or a deletion find the stored budget again.
        Budget shown = found ? *found : *first;
        shown.year = year;
        shown.month = month;
        rows.append({category, shown, BudgetMath::usage(shown, absolute)});
    }
    return rows;
}

FinanceBudgetsViewModel::Totals FinanceBudgetsViewModel::totalsOf(const QList<BudgetRow> &rows)
{
    Totals totals;
    for (const BudgetRow &row : rows) {
        totals.limit += row.usage.amount;
        totals.spent += row.usage.spent;
    }
    // Without a limit the defaults stand, 0 percent and ok, and nothing is divided by zero. Limits
    // of 1000 and 500 with 900 and 400 spent give 1300 / 1500, about 86.7 percent, hence warn;
    // exactly 80 is already warn and exactly 100 over.
    if (totals.limit > 0) {
        totals.percent = totals.spent / totals.limit * 100;
        totals.level = totals.percent >= 100  ? BudgetUsage::Level::over
                       : totals.percent >= 80 ? BudgetUsage::Level::warn
                                              : BudgetUsage::Level::ok;
    }
    return totals;
}

QList<FinanceField> FinanceBudgetsViewModel::fields(const std::optional<BudgetRow> &editing,
                                                    const QList<FinanceCategory> &categories)
{
    QList<FinanceField> fields;
    // An existing budget keeps its category, so its form has no such field and save takes the
    // category from m_editing.
    if (!editing) {
        QList<FinanceOption> options;
        for (const FinanceCategory &category : categories)
            options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
        // The first category is preselected; with no categories the value is empty, and save
        // refuses an empty category.
        fields.append({u"categoryId"_qs, u"分类"_qs, FinanceFieldKind::Select,
                       categories.isEmpty() ? QString() : categories.first().id, options});
    }
    fields.append({u"amount"_qs, u"预算金额"_qs, FinanceFieldKind::Number,
                   editing ? FinanceNumberText::formText(editing->budget.amount) : QString()});
    return fields;
}

// Tries four targets in turn and changes only the first that matches; the order decides which
// budget is overwritten. The list is taken by value, so the caller's own stays as it was.
QList<Budget> FinanceBudgetsViewModel::upserted(QList<Budget> budgets, const std::optional<BudgetRow> &editing,
                                                const QString &categoryId, double amount, int year, int month)
{
    const auto moved = [&](Budget &budget) {
        budget.amount = amount;
        budget.year = year;
        budget.month = month;
    };
    if (editing) {
        const auto edited = std::find_if(budgets.begin(), budgets.end(),
                                         [&](const Budget &budget) { return budget.id == editing->budget.id; });
        // The edited budget may have left the list since the sheet was opened; the search then
        // goes on by category instead of dropping the input.
        if (edited != budgets.end()) {
            moved(*edited);
            return budgets;
        }
    }
    const auto ofMonth = std::find_if(budgets.begin(), budgets.end(), [&](const Budget &budget) {
        return isOfCategory(budget, categoryId) && budget.year == year && budget.month == month;
    });
    // The month is matched before any budget of the category: with April and May stored and month
    // 5, May gets the amount and April stays. Year and month already fit, so only the amount is
    // set.
    if (ofMonth != budgets.end()) {
        ofMonth->amount = amount;
        return budgets;
    }
    const auto ofCategory = std::find_if(budgets.begin(), budgets.end(),
                                         [&](const Budget &budget) { return isOfCategory(budget, categoryId); });
    // With only April stored and month 5, April's budget itself becomes May's, keeping its id.
    if (ofCategory != budgets.end()) {
        moved(*ofCategory);
        return budgets;
    }
    Budget added;
    added.id = newId(u"b");
    added.categoryId = categoryId;
    added.amount = amount;
    added.year = year;
    added.month = month;
    budgets.append(added);
    return budgets;
}

void FinanceBudgetsViewModel::openSheet(std::optional<BudgetRow> editing)
{
    // Built before editing is moved into m_editing, which would leave its content unusable here.
    m_sheetFields = fields(editing, m_categories);
    m_editing = std::move(editing);
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceBudgetsViewModel::openNew()
{
    openSheet(std::nullopt);
}

void FinanceBudgetsViewModel::openEdit(int row)
{
    // A row outside the list is ignored; a valid one is copied, so the sheet keeps its target when
    // show renews m_rows.
    if (row >= 0 && row < m_rows.size())
        openSheet(m_rows.at(row));
}

void FinanceBudgetsViewModel::save(const QVariantMap &result)
{
    if (!m_frame || !m_frame->appState())
        return;
    AppState *state = m_frame->appState();
    QString categoryId;
    if (result.contains(u"categoryId"_qs))
        categoryId = result.value(u"categoryId"_qs).toString();
    else if (m_editing)
        categoryId = m_editing->category.id;
    const double amount = result.value(u"amount"_qs, 0.0).toDouble();
    // A missing amount reads as 0 and is refused. The negated comparison also refuses NaN, which
    // amount <= 0 would let through.
    if (categoryId.isEmpty() || !(amount > 0))
        return;
    // The month is taken at saving, not at opening: a form opened on 31 May and saved on 1 June
    // writes June's budget.
    const QDate today = DateUtils::currentCalendar().day(state->clock().now());
    // Starts from the state's budgets and not from m_rows, which lack budgets outside the expense
    // categories and carry altered months; saving those would lose data.
    saveBudgetList(state, &m_frame->store(),
                   upserted(state->data().budgets, m_editing, categoryId, amount, today.year(), today.month()));
}

void FinanceBudgetsViewModel::deleteEdited()
{
    if (!m_frame || !m_frame->appState() || !m_editing)
        return;
    AppState *state = m_frame->appState();
    QList<Budget> budgets = state->data().budgets;
    const QString id = m_editing->budget.id;
    // Removes the stored budget even when the row showed it moved to this month. If the category
    // has another budget, the next budgetRows falls back to that one and the row remains.
    budgets.removeIf([&](const Budget &budget) { return budget.id == id; });
    saveBudgetList(state, &m_frame->store(), std::move(budgets));
}

} // namespace lumora
