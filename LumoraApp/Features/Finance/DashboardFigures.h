#pragma once

#include "FinanceGoal.h"
#include "finance/FinanceRecords.h"
#include "model/LumoraData.h"
#include "util/Calendar.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One tile of the dashboard's grid; the tint is named by its role in the theme.
struct DashboardTile {
    Q_GADGET
    QML_VALUE_TYPE(dashboardTile)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tintRole MEMBER tintRole CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)

public:
    QString label;
    QString value;
    QString tintRole;
    QString caption;

    bool operator==(const DashboardTile &) const = default;
};

// The balances of one account type. The dot is tinted by a theme role, or by `tintColor` when the
// role is empty.
struct AssetSlice {
    Q_GADGET
    QML_VALUE_TYPE(assetSlice)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString amountText READ amountText CONSTANT)
    Q_PROPERTY(QString tintRole MEMBER tintRole CONSTANT)
    Q_PROPERTY(QColor tintColor MEMBER tintColor CONSTANT)

public:
    QString key;
    QString label;
    double amount = 0;
    QString tintRole;
    QColor tintColor;

    // "¥" and the compact amount.
    QString amountText() const;
    bool operator==(const AssetSlice &) const = default;
};

// One month of the trend with its two bars' heights in a chart `chartHeight` high.
struct TrendMonth {
    Q_GADGET
    QML_VALUE_TYPE(trendMonth)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double incomeHeight MEMBER incomeHeight CONSTANT)
    Q_PROPERTY(double expenseHeight MEMBER expenseHeight CONSTANT)

public:
    QString key;
    QString label; // "5月"
    double income = 0;
    double expense = 0;
    double incomeHeight = 0;
    double expenseHeight = 0;

    bool operator==(const TrendMonth &) const = default;
};

// A bill of the upcoming list and its next run as a day key.
struct DashboardRecurringItem {
    Recurring recurring;
    QString nextRun;

    bool operator==(const DashboardRecurringItem &) const = default;
};

// Every figure of the dashboard for one moment, worked out in one pass over the entries: the month's
// and today's sums, the assets, six months of trend, the bills due within 30 days, the first goals
// and the newest entries. Entries count with their absolute amounts; only the type "income" is
// income. Day and month keys are compared as texts, days counted in the calendar given.
struct DashboardFigures {
    static constexpr double chartHeight = 68;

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
    QList<AssetSlice> assets;
    QList<TrendMonth> trend; // oldest first, the current month last
    double trendMax = 1;
    QList<DashboardRecurringItem> upcoming;
    QList<FinanceGoal> goals;
    // The five newest entries (newest day first, then the latest creation), amounts made absolute.
    QList<LedgerTransaction> recent;

    static DashboardFigures compute(const LumoraData &document, const QList<Recurring> &recurring,
                                    const QList<FinanceGoal> &goals, const QDateTime &now, const Calendar &calendar);

    QList<DashboardTile> tiles() const;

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
