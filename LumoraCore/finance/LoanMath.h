#pragma once

#include "finance/FinanceRecords.h"

#include <QList>
#include <QString>

namespace lumora {

// One month of a repayment plan; `index` counts the months of the term from 1.
struct LoanScheduleRow {
    qint64 index = 0;
    double principal = 0;
    double interest = 0;
    double total = 0;
    double balanceAfter = 0;
    bool isLast = false;
    bool isPaid = false;

    bool operator==(const LoanScheduleRow &) const = default;
};

// The rows of a plan. A term longer than the schedule may hold lists only its first months;
// `omittedMonths` says how many months of the term follow the last row listed (0 when complete).
struct LoanSchedule {
    QList<LoanScheduleRow> rows;
    qint64 omittedMonths = 0;

    bool isCapped() const { return omittedMonths > 0; }
    bool operator==(const LoanSchedule &) const = default;
};

struct LoanSummary {
    double firstMonth = 0;
    double lastMonth = 0;
    double totalInterest = 0;
    QString label;

    bool operator==(const LoanSummary &) const = default;
};

namespace LoanMath {

// 100 years of monthly rows: enough for any real loan, bounded for a mistyped term.
inline constexpr qint64 maxScheduleRows = 1200;

LoanSchedule loanSchedule(const Loan &loan);
LoanSummary loanSummary(const Loan &loan);

} // namespace LoanMath
} // namespace lumora
