#include "finance/LoanMath.h"

#include <algorithm>
#include <cmath>

namespace lumora::LoanMath {

namespace {

enum class Method { EqualPayment, EqualPrincipal, InterestFirst, Unknown };

Method methodOf(const QString &repaymentType)
{
    if (repaymentType.isEmpty() || repaymentType == u"equal-payment")
        return Method::EqualPayment;
    if (repaymentType == u"equal-principal")
        return Method::EqualPrincipal;
    if (repaymentType == u"interest-first")
        return Method::InterestFirst;
    return Method::Unknown;
}

// The yearly percentage as a monthly fraction. A rate too small to change 1 + r would make the
// annuity formula divide by zero; such a loan is an interest-free one.
double monthlyRate(const Loan &loan)
{
    const double r = loan.interestRate / 100.0 / 12.0;
    return r > 0 && 1.0 + r == 1.0 ? 0.0 : r;
}

// The fixed payment of an equal-payment loan. (1 + r)^n - 1 is formed without the subtraction, which
// for a tiny rate would cancel most of its digits and give payments below P / n. For a term so long
// that (1 + r)^n overflows, the payment has reached its limit: the month's interest on the whole
// principal.
double annuity(double principal, double r, qint64 months)
{
    if (!(r > 0))
        return principal / double(months);
    const double growthLessOne = std::expm1(double(months) * std::log1p(r));
    const double growth = r * (1.0 + growthLessOne);
    if (!std::isfinite(growth))
        return principal * r;
    return (principal * growth) / growthLessOne;
}

} // namespace

LoanSchedule loanSchedule(const Loan &loan)
{
    const double P = loan.totalAmount;
    const qint64 n = loan.totalMonths;
    const double r = monthlyRate(loan);
    if (!(P > 0) || n < 1 || !(r >= 0))
        return {};

    const Method method = methodOf(loan.repaymentType);
    const double payment = annuity(P, r, n);
    const qint64 listed = std::min(n, maxScheduleRows);

    LoanSchedule schedule;
    schedule.omittedMonths = n - listed;
    schedule.rows.reserve(listed);
    double balance = P;
    for (qint64 i = 1; i <= listed; ++i) {
        const bool onBalance = method == Method::EqualPayment || method == Method::EqualPrincipal;
        const double interest = onBalance ? r * balance : P * r;
        double principal = 0;
        if (method == Method::EqualPayment)
            principal = payment - interest;
        else if (method == Method::EqualPrincipal)
            principal = P / double(n);
        if (i == n)
            principal = balance;
        double after = balance - principal;
        if (!(after >= 0))
            after = 0;
        schedule.rows.append({i, principal, interest, principal + interest, after, i == n, loan.paidMonths >= i});
        balance = after;
    }
    return schedule;
}

LoanSummary loanSummary(const Loan &loan)
{
    const double P = loan.totalAmount;
    const qint64 n = loan.totalMonths;
    const double r = monthlyRate(loan);
    if (r > 0 && n >= 1) {
        switch (methodOf(loan.repaymentType)) {
        case Method::EqualPayment: {
            const double payment = annuity(P, r, n);
            return {payment, payment, payment * double(n) - P, u"等额本息"_qs};
        }
        case Method::EqualPrincipal: {
            const double share = P / double(n);
            return {share + P * r, share + r * share, P * r * (double(n) + 1.0) * 0.5, u"等额本金"_qs};
        }
        case Method::InterestFirst:
            return {P * r, P + P * r, P * r * double(n), u"先息后本"_qs};
        case Method::Unknown:
            break;
        }
    }
    return {loan.monthlyPayment, loan.monthlyPayment, 0, u"等额本息"_qs};
}

} // namespace lumora::LoanMath
