#pragma once

#include "finance/FinanceGoal.h"
#include "finance/FinanceRecords.h"
#include "finance/LedgerMonthIndex.h"
#include "model/LedgerRecords.h"
#include "model/LumoraData.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

namespace FinanceSummary {

double totalBalance(const QList<Account> &accounts);

// The amounts of the entries of exactly this type, summed per category; entries without a category
// are left out.
QHash<QString, double> sumByCategory(const QList<LedgerTransaction> &transactions, const QString &type);

} // namespace FinanceSummary

// The balances of the accounts of one type.
struct AccountTypeBalance {
    QString type;
    double amount = 0;

    bool operator==(const AccountTypeBalance &) const = default;
};

// One month of the trend.
struct MonthSums {
    QString key;
    QString label; // "5月"
    double income = 0;
    double expense = 0;

    bool operator==(const MonthSums &) const = default;
};

// A bill of the upcoming list and its next run as a day key.
struct DashboardRecurringItem {
    Recurring recurring;
    QString nextRun;

    bool operator==(const DashboardRecurringItem &) const = default;
};

// Every figure of the dashboard for one moment: the month's and today's sums, the assets, six months of
// trend, the bills due within 30 days, the first goals and the newest entries. Entries count with their
// absolute amounts; only the type "income" is income. Day and month keys are compared as texts (an
// entry is in the month its day's first seven characters name), days counted in the calendar given.
struct DashboardFigures {
    QString monthKey;
    QString todayKey;
    double income = 0; // of the month
    double expense = 0;
    int incomeCount = 0;
    int expenseCount = 0;
    double todayIncome = 0;
    double todayExpense = 0;
    int todayCount = 0;
    double totalBalance = 0;
    qsizetype accountCount = 0;
    // The types "cash", "bank", "credit" and "other", in this order; accounts of other types are only in
    // the total.
    QList<AccountTypeBalance> assets;
    QList<MonthSums> trend; // oldest first, the current month last
    double trendMax = 1;    // the largest sum of the trend, at least 1
    QList<DashboardRecurringItem> upcoming;
    QList<FinanceGoal> goals;
    // The five newest entries (newest day first, then the latest creation), amounts made absolute.
    QList<LedgerTransaction> recent;

    // `months` indexes the document's entries: only the entries of the trend's six months and of the
    // last months are read.
    static DashboardFigures compute(const LumoraData &document, const LedgerMonthIndex &months,
                                    const QList<Recurring> &recurring, const QList<FinanceGoal> &goals,
                                    const QDateTime &now, const Calendar &calendar);

    // The bar of a value in a chart whose full height stands for `maxValue`.
    static double barHeight(double value, double maxValue, double height);
    // Whole calendar days from today to the day a text starts with; none for a text that is no day.
    static std::optional<qint64> daysUntil(const std::optional<QString> &day, const QDateTime &now,
                                           const Calendar &calendar);
    // "逾期 3 天", "5 天后" or "今天", and whether the run is overdue.
    static QString dueText(const QString &nextRun, const QDateTime &now, const Calendar &calendar);
    static bool isOverdue(const QString &nextRun, const QDateTime &now, const Calendar &calendar);
    // 0 to 100 of the goal's target; 0 for a target not above 0.
    static double goalProgress(const FinanceGoal &goal);
    // The progress as a whole number, halves away from zero, and "%".
    static QString percentText(double progress);
    static QString goalDeadlineText(const FinanceGoal &goal, const QDateTime &now, const Calendar &calendar);
};

} // namespace lumora
