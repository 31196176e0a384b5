#pragma once

#include "LumoraCore/util/Scopes.h"
#include "finance/FinanceSummary.h"
#include "util/DateUtils.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

// Records and a fixture for the tests of the dashboard's figures and of what the dashboard shows of them.
namespace lumora::test {

// 10:00 on Friday 3 May 2024 in Shanghai, where every day below is counted.
inline QDateTime at(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone("Asia/Shanghai"));
}

inline LedgerTransaction entry(const QString &date, double amount, const QString &type = u"expense"_qs,
                               const QString &id = QString(), std::optional<QString> createdAt = std::nullopt)
{
    LedgerTransaction transaction;
    transaction.id = id;
    transaction.date = date;
    transaction.amount = amount;
    transaction.type = type;
    transaction.createdAt = std::move(createdAt);
    return transaction;
}

inline Recurring monthly(const QString &name, qint64 day, bool active = true)
{
    Recurring bill;
    bill.id = name;
    bill.name = name;
    bill.dayOfMonth = day;
    bill.amount = 100;
    bill.active = active;
    return bill;
}

inline FinanceGoal goal(double current, double target, std::optional<QString> deadline = std::nullopt)
{
    FinanceGoal made;
    made.id = u"g"_qs;
    made.name = u"旅行"_qs;
    made.currentAmount = current;
    made.targetAmount = target;
    made.deadline = std::move(deadline);
    return made;
}

// Every figure worked out in Shanghai.
class DashboardFiguresTest : public ::testing::Test {
protected:
    DashboardFigures compute(const LumoraData &document, const QDateTime &now, const QList<Recurring> &bills = {},
                             const QList<FinanceGoal> &goals = {})
    {
        LedgerMonthIndex months;
        months.rebuild(document.transactions);
        return DashboardFigures::compute(document, months, bills, goals, now, DateUtils::currentCalendar());
    }

    DeviceZoneScope shanghai{"Asia/Shanghai"};
};

} // namespace lumora::test
