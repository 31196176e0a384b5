#include "Features/Finance/FinanceLoansViewModel.h"
#include "Features/Finance/FinancePlannedViewModel.h"
#include "Features/Finance/FinanceRecurringViewModel.h"
#include "Features/Finance/FinanceTemplatesViewModel.h"

#include "util/MoneyFormatter.h"

#include <gmock/gmock.h>

using namespace lumora;

namespace {

Loan loan(qint64 totalMonths, qint64 paidMonths, double rate = 4.9, const QString &repayment = u"equal-payment"_qs)
{
    Loan l;
    l.id = u"L1"_qs;
    l.name = u"房子"_qs;
    l.type = u"mortgage"_qs;
    l.totalAmount = 100000;
    l.remainingAmount = 80000;
    l.monthlyPayment = 530.7;
    l.interestRate = rate;
    l.repaymentType = repayment;
    l.startDate = u"2024-01-31"_qs;
    l.totalMonths = totalMonths;
    l.paidMonths = paidMonths;
    return l;
}

QStringList statuses(const FinanceLoanCardContent &card)
{
    QStringList found;
    for (const FinanceLoanScheduleRowContent &row : card.scheduleRows)
        found.append(row.status);
    return found;
}

QString valueOf(const QList<FinanceField> &fields, const QString &key)
{
    for (const FinanceField &field : fields) {
        if (field.key == key)
            return field.value;
    }
    return u"<none>"_qs;
}

QStringList keysOf(const QList<FinanceField> &fields)
{
    QStringList keys;
    for (const FinanceField &field : fields)
        keys.append(field.key);
    return keys;
}

LumoraData ledgerData()
{
    LumoraData data;
    FinanceCategory food;
    food.id = u"food"_qs;
    food.name = u"餐饮"_qs;
    food.icon = u"🍜"_qs;
    food.color = u"#F26949"_qs;
    FinanceCategory pay;
    pay.id = u"pay"_qs;
    pay.name = u"工资"_qs;
    pay.type = u"income"_qs;
    data.categories = {food, pay};
    Account cash;
    cash.id = u"A"_qs;
    cash.name = u"现金"_qs;
    data.accounts = {cash};
    return data;
}

struct ScheduleCase {
    qint64 totalMonths;
    bool showsAll;
    qsizetype listed;
    QString showAllText;
    QString lengthText;
};

class LoanScheduleListing : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(LoanScheduleListing, ListsTwelveRowsUntilTheWholePlanIsAskedFor)
{
    const ScheduleCase c = GetParam();
    QSet<QString> shown{u"L1"_qs};
    if (c.showsAll)
        shown.insert(u"L1-all"_qs);
    const FinanceLoanCardContent card(loan(c.totalMonths, 0), shown);
    EXPECT_TRUE(card.isExpanded);
    EXPECT_EQ(card.scheduleRows.size(), c.listed);
    EXPECT_EQ(card.showAllText, c.showAllText);
    EXPECT_EQ(card.lengthText, c.lengthText);
    if (!card.scheduleRows.isEmpty()) {
        EXPECT_EQ(card.scheduleRows.first().index, u"1");
    }
}

INSTANTIATE_TEST_SUITE_P(Terms, LoanScheduleListing,
                         ::testing::Values(ScheduleCase{360, false, 12, u"查看全部 360 期"_qs, u"360 期"_qs},
                                           ScheduleCase{360, true, 360, u"收起"_qs, u"360 期"_qs},
                                           ScheduleCase{12, false, 12, QString(), u"12 期"_qs},
                                           ScheduleCase{13, false, 12, u"查看全部 13 期"_qs, u"13 期"_qs},
                                           ScheduleCase{13, true, 13, u"收起"_qs, u"13 期"_qs},
                                           ScheduleCase{0, false, 0, QString(), QString()}));

TEST(FinanceLoansRules, ACollapsedCardListsNoRowsAndTheWholeListingStaysAskedForWhileHidden)
{
    const FinanceLoanCardContent hidden(loan(360, 0), {u"L1-all"_qs});
    EXPECT_FALSE(hidden.isExpanded);
    EXPECT_TRUE(hidden.scheduleRows.isEmpty());
    const FinanceLoanCardContent reopened(loan(360, 0), {u"L1"_qs, u"L1-all"_qs});
    EXPECT_EQ(reopened.scheduleRows.size(), 360);
}

TEST(FinanceLoansRules, PaidRowsAndTheLastPeriodReadTheirStatus)
{
    const FinanceLoanCardContent five(loan(12, 5), {u"L1"_qs});
    EXPECT_EQ(statuses(five), (QStringList{u"已还"_qs, u"已还"_qs, u"已还"_qs, u"已还"_qs, u"已还"_qs, u"待还"_qs,
                                           u"待还"_qs, u"待还"_qs, u"待还"_qs, u"待还"_qs, u"待还"_qs, u"末期"_qs}));
    EXPECT_TRUE(five.scheduleRows.at(4).isPaid);
    EXPECT_FALSE(five.scheduleRows.at(5).isPaid);
    const FinanceLoanCardContent all(loan(12, 12), {u"L1"_qs});
    EXPECT_EQ(all.scheduleRows.last().status, u"已还");
}

TEST(FinanceLoansRules, AMistypedTermListsTheCappedRowsAtOnceAndNamesTheWholeTerm)
{
    const FinanceLoanCardContent card(loan(100000000, 0), {u"L1"_qs, u"L1-all"_qs});
    EXPECT_EQ(card.scheduleRows.size(), LoanMath::maxScheduleRows);
    EXPECT_EQ(card.lengthText, u"100000000 期");
    EXPECT_EQ(card.showAllText, u"收起");
    EXPECT_EQ(card.capText, u"仅列出前 1200 期");
    const FinanceLoanCardContent shortList(loan(100000000, 0), {u"L1"_qs});
    EXPECT_EQ(shortList.showAllText, u"查看全部 100000000 期");
    EXPECT_EQ(shortList.capText, QString());
}

TEST(FinanceLoansRules, TheCardsFiguresFollowThePlan)
{
    const FinanceLoanCardContent equal(loan(360, 12), {});
    EXPECT_EQ(equal.description, u"房贷 · 4.90% 年化 · 等额本息");
    EXPECT_EQ(equal.paymentLabel, u"月供");
    EXPECT_EQ(equal.paymentText, u"¥"_qs + MoneyFormatter::money(LoanMath::loanSummary(loan(360, 12)).firstMonth));
    EXPECT_EQ(equal.paidText, u"12 / 360 期");
    EXPECT_EQ(equal.progressText, u"20.0%");
    EXPECT_EQ(equal.remainingText, u"¥8.0w");
    EXPECT_EQ(equal.totalText, u"剩余本金 / 原 ¥10.0w");
    EXPECT_EQ(equal.badge.icon(), u"🏦");
    EXPECT_EQ(equal.badge.color(), QColor(u"#7B96B5"_qs));

    const FinanceLoanCardContent principal(loan(360, 0, 4.9, u"equal-principal"_qs), {});
    EXPECT_EQ(principal.paymentLabel, u"首/末月供");
    EXPECT_THAT(principal.paymentText.toStdString(), ::testing::MatchesRegex("¥.+ / ¥.+"));

    // Rate 0 falls back whatever the method.
    const FinanceLoanCardContent free(loan(12, 0, 0, u"interest-first"_qs), {});
    EXPECT_EQ(free.description, u"房贷 · 0.00% 年化 · 等额本息");
    EXPECT_EQ(free.paymentLabel, u"月供");
    EXPECT_EQ(free.paymentText, u"¥530.70");
    EXPECT_EQ(free.interestText, u"¥0.00");
}

TEST(FinanceLoansRules, TheShareIsNotClampedAndNoTotalGivesZero)
{
    Loan over = loan(12, 0);
    over.totalAmount = 100;
    over.remainingAmount = 110;
    const FinanceLoanCardContent card(over, {});
    EXPECT_EQ(card.progressText, u"-10.0%");
    EXPECT_EQ(card.bar.fraction(), 0);
    Loan none = loan(12, 0);
    none.totalAmount = 0;
    const FinanceLoanCardContent empty(none, {u"L1"_qs});
    EXPECT_EQ(empty.progressText, u"0.0%");
    EXPECT_EQ(empty.lengthText, QString());
    EXPECT_TRUE(empty.scheduleRows.isEmpty());
}

TEST(FinanceLoansRules, TheNextPaymentCountsCalendarMonths)
{
    const struct {
        QString start;
        qint64 paid;
        QString expected;
    } cases[] = {
        {u"2024-01-31"_qs, 1, u"2024-02-29"_qs},
        {u"2024-01-31"_qs, 0, u"2024-01-31"_qs},
        {u"2024-01-31"_qs, 12, u"2025-01-31"_qs},
        {QString(), 1, u"—"_qs},
        {u"soon"_qs, 1, u"—"_qs},
    };
    for (const auto &c : cases) {
        Loan l = loan(12, c.paid);
        l.startDate = c.start;
        EXPECT_EQ(FinanceLoansViewModel::nextPaymentDate(l), c.expected) << c.start.toStdString() << " + " << c.paid;
    }
}

TEST(FinanceLoansRules, TypeLabelsAmountTextsAndTotals)
{
    EXPECT_EQ(FinanceLoansViewModel::typeLabel(u"mortgage"_qs), u"房贷");
    EXPECT_EQ(FinanceLoansViewModel::typeLabel(u"consumer"_qs), u"消费贷");
    EXPECT_EQ(FinanceLoansViewModel::typeLabel(u"other"_qs), u"其他");
    EXPECT_EQ(FinanceLoansViewModel::typeLabel(u"car"_qs), u"其他");
    for (const auto &[remaining, text] :
         {std::pair{352000.0, u"¥35.2w"_qs}, std::pair{5000.0, u"¥5000"_qs}, std::pair{850.0, u"¥850.00"_qs}}) {
        Loan l = loan(12, 0);
        l.remainingAmount = remaining;
        EXPECT_EQ(FinanceLoanCardContent(l, {}).remainingText, text);
    }
    Loan paidOff = loan(12, 12);
    paidOff.remainingAmount = 0;
    paidOff.monthlyPayment = 100;
    EXPECT_EQ(FinanceLoansViewModel::totalMonthly({loan(12, 0), paidOff}), 630.7);
    EXPECT_EQ(FinanceLoansViewModel::totalRemaining({loan(12, 0), paidOff}), 80000);
    EXPECT_EQ(FinanceLoansViewModel::totalRemaining({}), 0);
}

TEST(FinanceLoansRules, TheLoanFormStartsFromTheLoanOrTheNewDefaults)
{
    const QList<FinanceField> fresh = FinanceLoansViewModel::fields(std::nullopt, u"2024-05-02"_qs);
    EXPECT_EQ(keysOf(fresh), (QStringList{u"name"_qs, u"type"_qs, u"repaymentType"_qs, u"icon"_qs, u"totalAmount"_qs,
                                          u"remainingAmount"_qs, u"monthlyPayment"_qs, u"interestRate"_qs,
                                          u"startDate"_qs, u"totalMonths"_qs, u"paidMonths"_qs, u"note"_qs}));
    EXPECT_EQ(valueOf(fresh, u"type"_qs), u"consumer");
    EXPECT_EQ(valueOf(fresh, u"repaymentType"_qs), u"equal-payment");
    EXPECT_EQ(valueOf(fresh, u"icon"_qs), u"🏦");
    EXPECT_EQ(valueOf(fresh, u"startDate"_qs), u"2024-05-02");
    EXPECT_EQ(valueOf(fresh, u"totalAmount"_qs), QString());
    EXPECT_EQ(fresh.at(4).label, u"原总额");

    Loan stored = loan(360, 12);
    const QList<FinanceField> edit = FinanceLoansViewModel::fields(stored, u"2024-05-02"_qs);
    EXPECT_EQ(valueOf(edit, u"totalAmount"_qs), u"100000.0");
    EXPECT_EQ(valueOf(edit, u"interestRate"_qs), u"4.9");
    EXPECT_EQ(valueOf(edit, u"totalMonths"_qs), u"360");
    EXPECT_EQ(valueOf(edit, u"paidMonths"_qs), u"12");
    EXPECT_EQ(valueOf(edit, u"startDate"_qs), u"2024-01-31");
    stored.icon = QString();
    EXPECT_EQ(valueOf(FinanceLoansViewModel::fields(stored, {}), u"icon"_qs), QString());
}

TEST(FinanceLoansRules, ThePaymentSendsThePositiveAmountAndTheDay)
{
    Loan l = loan(12, 0);
    l.monthlyPayment = 5000;
    EXPECT_EQ(valueOf(FinanceLoansViewModel::payFields(l, u"2024-05-02"_qs), u"amount"_qs), u"5000.0");
    l.monthlyPayment = 5123.45;
    EXPECT_EQ(valueOf(FinanceLoansViewModel::payFields(l, u"2024-05-02"_qs), u"amount"_qs), u"5123.45");
    EXPECT_EQ(FinanceLoansViewModel::payBody({{u"amount"_qs, -300.0}, {u"date"_qs, u"2024-05-09"_qs}}, l, u"x"_qs),
              (QVariantMap{{u"amount"_qs, 300.0}, {u"date"_qs, u"2024-05-09"_qs}}));
    EXPECT_EQ(FinanceLoansViewModel::payBody({{u"amount"_qs, 0.0}}, l, u"2024-05-02"_qs),
              (QVariantMap{{u"amount"_qs, 0.0}, {u"date"_qs, u"2024-05-02"_qs}}));
    EXPECT_EQ(FinanceLoansViewModel::payBody({}, l, u"2024-05-02"_qs),
              (QVariantMap{{u"amount"_qs, 5123.45}, {u"date"_qs, u"2024-05-02"_qs}}));
}

Planned planned(const QString &id, const QString &date, const QString &type = u"expense"_qs,
                const QString &status = u"pending"_qs)
{
    Planned p;
    p.id = id;
    p.name = id;
    p.expectedDate = date;
    p.type = type;
    p.status = status;
    p.amount = 20;
    return p;
}

TEST(FinancePlannedRules, PendingItemsSortByDayKeepingTheStoresOrderOnTies)
{
    const QList<Planned> items = FinancePlannedViewModel::pending(
        {planned(u"b"_qs, u"2024-05-03"_qs), planned(u"r"_qs, u"2024-05-01"_qs, u"expense"_qs, u"realized"_qs),
         planned(u"c"_qs, u"2024-05-01"_qs, u"income"_qs, u"odd"_qs), planned(u"a"_qs, u"2024-05-01"_qs)});
    QStringList ids;
    for (const Planned &item : items)
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{u"c"_qs, u"a"_qs, u"b"_qs}));
}

TEST(FinancePlannedRules, StatusTextsCountCalendarDays)
{
    const QDateTime now(QDate(2024, 5, 2), QTime(23, 30));
    const struct {
        QString day;
        qint64 days;
        QString text;
    } cases[] = {{u"2024-05-01"_qs, -1, u"已逾期 1 天"_qs},
                 {u"2024-05-02"_qs, 0, u"今天"_qs},
                 {u"2024-05-03"_qs, 1, u"1 天后"_qs},
                 {u"2024-04-02"_qs, -30, u"已逾期 30 天"_qs},
                 {u"later"_qs, 0, u"今天"_qs}};
    for (const auto &c : cases) {
        EXPECT_EQ(FinancePlannedViewModel::daysUntil(c.day, now), c.days) << c.day.toStdString();
        EXPECT_EQ(FinancePlannedViewModel::statusText(c.days), c.text);
    }
    const FinancePlannedCardContent past(planned(u"p"_qs, u"2024-05-01"_qs), std::nullopt, -1);
    EXPECT_TRUE(past.isPast);
    EXPECT_EQ(past.dayText, u"2024-05-01 · 已逾期 1 天");
}

TEST(FinancePlannedRules, TheBadgeTakesTheCategorysIconAndColourOrTheTypesSymbol)
{
    const LumoraData data = ledgerData();
    const FinancePlannedCardContent income(planned(u"i"_qs, {}, u"income"_qs), std::nullopt, 0);
    EXPECT_EQ(income.badge, FinanceBadgeContent(u"💰"_qs, std::nullopt));
    FinanceCategory bare = data.categories.first();
    bare.icon.reset();
    const FinancePlannedCardContent expense(planned(u"e"_qs, {}), bare, 0);
    EXPECT_EQ(expense.badge, FinanceBadgeContent(u"💸"_qs, u"#F26949"_qs));
    const FinancePlannedCardContent food(planned(u"f"_qs, {}), data.categories.first(), 0);
    EXPECT_EQ(food.badge, FinanceBadgeContent(u"🍜"_qs, u"#F26949"_qs));
    Planned blank = planned(u"n"_qs, {});
    blank.note = u"  "_qs;
    EXPECT_EQ(FinancePlannedCardContent(blank, std::nullopt, 0).note, u"  ");
}

TEST(FinancePlannedRules, TheRealizeMovesTheAccountBySign)
{
    Planned item = planned(u"p"_qs, {});
    item.amount = -20;
    EXPECT_EQ(FinancePlannedViewModel::balanceChange(item), -20);
    item.type = u"income"_qs;
    EXPECT_EQ(FinancePlannedViewModel::balanceChange(item), 20);
}

TEST(FinancePlannedRules, ANewFormStartsOnTheFirstCategoryAndAccountAStoredOneOnWhatItStores)
{
    const LumoraData data = ledgerData();
    const QList<FinanceField> fresh = FinancePlannedViewModel::fields(std::nullopt, data, u"2024-05-02"_qs);
    EXPECT_EQ(keysOf(fresh), (QStringList{u"name"_qs, u"type"_qs, u"amount"_qs, u"expectedDate"_qs, u"categoryId"_qs,
                                          u"accountId"_qs, u"note"_qs}));
    EXPECT_EQ(valueOf(fresh, u"type"_qs), u"expense");
    EXPECT_EQ(valueOf(fresh, u"expectedDate"_qs), u"2024-05-02");
    EXPECT_EQ(valueOf(fresh, u"categoryId"_qs), u"food");
    EXPECT_EQ(valueOf(fresh, u"accountId"_qs), u"A");
    EXPECT_EQ(fresh.at(4).options, (QList<FinanceOption>{{u"food"_qs, u"🍜 餐饮"_qs}, {u"pay"_qs, u"· 工资"_qs}}));
    EXPECT_EQ(fresh.at(5).options, (QList<FinanceOption>{{QString(), u"— 不指定 —"_qs}, {u"A"_qs, u"现金"_qs}}));
    Planned item = planned(u"p"_qs, u"2024-06-01"_qs, u"income"_qs);
    item.accountId = QString();
    const QList<FinanceField> edit = FinancePlannedViewModel::fields(item, data, u"2024-05-02"_qs);
    EXPECT_EQ(valueOf(edit, u"amount"_qs), u"20.0");
    EXPECT_EQ(valueOf(edit, u"accountId"_qs), QString());
    // Stored without a category or an account: the form shows none, not the first ones.
    item.accountId.reset();
    item.categoryId.reset();
    const QList<FinanceField> unassigned = FinancePlannedViewModel::fields(item, data, u"2024-05-02"_qs);
    EXPECT_EQ(valueOf(unassigned, u"accountId"_qs), QString());
    EXPECT_EQ(valueOf(unassigned, u"categoryId"_qs), QString());
    EXPECT_EQ(valueOf(FinancePlannedViewModel::fields(std::nullopt, LumoraData(), {}), u"categoryId"_qs), QString());
}

Recurring bill(const QString &id, qint64 day, const QString &frequency = u"monthly"_qs, bool active = true)
{
    Recurring r;
    r.id = id;
    r.name = id;
    r.dayOfMonth = day;
    r.frequency = frequency;
    r.active = active;
    r.amount = 30;
    return r;
}

TEST(FinanceRecurringRules, BillsWithANextRunComeFirstByDayTiesInStoreOrder)
{
    const QDateTime now(QDate(2024, 5, 10), QTime(9, 0));
    const QList<RecurringItem> items = FinanceRecurringViewModel::items(
        {bill(u"weekly"_qs, 3, u"weekly"_qs), bill(u"off"_qs, 12, u"monthly"_qs, false), bill(u"m20"_qs, 20),
         bill(u"m12"_qs, 12), bill(u"m5"_qs, 5), bill(u"m12b"_qs, 12)},
        now);
    QStringList order;
    for (const RecurringItem &item : items)
        order.append(item.recurring.id + u'=' + item.nextRun.value_or(u"-"_qs));
    EXPECT_EQ(order, (QStringList{u"m12=2024-05-12"_qs, u"m12b=2024-05-12"_qs, u"m20=2024-05-20"_qs,
                                  u"m5=2024-06-05"_qs, u"weekly=-"_qs, u"off=-"_qs}));
}

TEST(FinanceRecurringRules, FrequencyAndRunLabels)
{
    EXPECT_EQ(FinanceRecurringViewModel::freqLabel(bill(u"a"_qs, 5)), u"每月 5 日");
    EXPECT_EQ(FinanceRecurringViewModel::freqLabel(bill(u"a"_qs, 31)), u"每月 31 日");
    EXPECT_EQ(FinanceRecurringViewModel::freqLabel(bill(u"a"_qs, 3, u"weekly"_qs)), u"每周 3 日");
    EXPECT_EQ(FinanceRecurringViewModel::freqLabel(bill(u"a"_qs, 3, u"yearly"_qs)), u"每年 3 日");
    EXPECT_EQ(FinanceRecurringViewModel::freqLabel(bill(u"a"_qs, 3, u"daily"_qs)), u"每月 3 日");

    const RecurringItem off{bill(u"a"_qs, 5, u"monthly"_qs, false), std::nullopt};
    const RecurringItem manual{bill(u"a"_qs, 5, u"weekly"_qs), std::nullopt};
    const RecurringItem due{bill(u"a"_qs, 5), u"2024-05-15"_qs};
    EXPECT_EQ(FinanceRecurringViewModel::runLabel(off, false, 0), u"已停用");
    EXPECT_EQ(FinanceRecurringViewModel::runLabel(manual, false, 0), u"仅手动入账");
    EXPECT_EQ(FinanceRecurringViewModel::runLabel(due, true, -2), u"逾期 · 2024-05-15");
    EXPECT_EQ(FinanceRecurringViewModel::runLabel(due, false, 5), u"5 天后 · 2024-05-15");
    EXPECT_EQ(FinanceRecurringViewModel::runLabel(due, false, 0), u"今天到期 · 2024-05-15");

    // Day 31 runs on the 28th.
    const QDateTime now(QDate(2024, 5, 10), QTime(9, 0));
    const FinanceRecurringCardContent card({bill(u"a"_qs, 31), u"2024-05-28"_qs}, now, true);
    EXPECT_EQ(card.runText, u"18 天后 · 2024-05-28");
    EXPECT_EQ(FinanceRecurringViewModel::items({bill(u"a"_qs, 31)}, now).first().nextRun, u"2024-05-28");
}

TEST(FinanceRecurringRules, TheNoteJoinsTheFrequencyWhenPresentEvenEmpty)
{
    const QDateTime now(QDate(2024, 5, 10), QTime(9, 0));
    Recurring r = bill(u"a"_qs, 5);
    EXPECT_EQ(FinanceRecurringCardContent({r, std::nullopt}, now, true).frequencyText, u"每月 5 日");
    r.note = QString();
    EXPECT_EQ(FinanceRecurringCardContent({r, std::nullopt}, now, true).frequencyText, u"每月 5 日 · ");
    r.note = u"房租"_qs;
    EXPECT_EQ(FinanceRecurringCardContent({r, std::nullopt}, now, true).frequencyText, u"每月 5 日 · 房租");
    r.type = u"transfer"_qs;
    EXPECT_EQ(FinanceRecurringCardContent({r, std::nullopt}, now, true).amount, FinanceAmountContent(30, false));
}

TEST(FinanceRecurringRules, TheFormStartsFromTheBillOrTheNewDefaults)
{
    const LumoraData data = ledgerData();
    const QList<FinanceField> fresh = FinanceRecurringViewModel::fields(std::nullopt, data);
    EXPECT_EQ(keysOf(fresh), (QStringList{u"name"_qs, u"type"_qs, u"amount"_qs, u"categoryId"_qs, u"accountId"_qs,
                                          u"frequency"_qs, u"dayOfMonth"_qs, u"note"_qs}));
    EXPECT_EQ(valueOf(fresh, u"frequency"_qs), u"monthly");
    EXPECT_EQ(valueOf(fresh, u"dayOfMonth"_qs), u"1");
    EXPECT_EQ(valueOf(fresh, u"categoryId"_qs), u"food");
    EXPECT_EQ(valueOf(fresh, u"accountId"_qs), u"A");
    Recurring r = bill(u"a"_qs, 31, u"weekly"_qs);
    r.accountId = u"gone"_qs;
    const QList<FinanceField> edit = FinanceRecurringViewModel::fields(r, data);
    EXPECT_EQ(valueOf(edit, u"dayOfMonth"_qs), u"31");
    EXPECT_EQ(valueOf(edit, u"amount"_qs), u"30.0");
    EXPECT_EQ(valueOf(edit, u"categoryId"_qs), QString()); // none stored, none shown
    EXPECT_EQ(valueOf(edit, u"accountId"_qs), u"gone");
    r.accountId.reset();
    EXPECT_EQ(valueOf(FinanceRecurringViewModel::fields(r, data), u"accountId"_qs), QString());
    const QList<FinanceField> bare = FinanceRecurringViewModel::fields(std::nullopt, LumoraData());
    EXPECT_EQ(valueOf(bare, u"categoryId"_qs), QString());
    EXPECT_TRUE(bare.at(3).options.isEmpty());
    EXPECT_EQ(bare.at(4).options.size(), 1);
}

TEST(FinanceTemplatesRules, UsageTextShowsTheLastDayWhenItReads)
{
    FinanceTemplate t;
    t.useCount = 3;
    EXPECT_EQ(FinanceTemplatesViewModel::usageText(t), u"用了 3 次");
    t.lastUsed = u"2024-03-05T10:00:00Z"_qs;
    EXPECT_EQ(FinanceTemplatesViewModel::usageText(t), u"用了 3 次 · 最近 03-05");
    t.lastUsed = u"yesterday"_qs;
    EXPECT_EQ(FinanceTemplatesViewModel::usageText(t), u"用了 3 次");
}

TEST(FinanceTemplatesRules, TheFormOffersTwelveIconsAndOptionalPicks)
{
    const LumoraData data = ledgerData();
    const QList<FinanceField> fresh = FinanceTemplatesViewModel::fields(std::nullopt, data);
    EXPECT_EQ(keysOf(fresh), (QStringList{u"name"_qs, u"icon"_qs, u"type"_qs, u"amount"_qs, u"categoryId"_qs,
                                          u"accountId"_qs, u"note"_qs}));
    EXPECT_EQ(fresh.at(1).palette.size(), 12);
    EXPECT_EQ(fresh.at(1).palette.last(), u"·");
    EXPECT_EQ(valueOf(fresh, u"icon"_qs), u"·");
    EXPECT_EQ(valueOf(fresh, u"categoryId"_qs), QString());
    EXPECT_EQ(fresh.at(4).options, (QList<FinanceOption>{{QString(), u"— 不指定 —"_qs},
                                                         {u"food"_qs, u"🍜 餐饮（支出）"_qs},
                                                         {u"pay"_qs, u"· 工资（收入）"_qs}}));
    FinanceTemplate t;
    t.name = u"咖啡"_qs;
    t.amount = 35;
    EXPECT_EQ(valueOf(FinanceTemplatesViewModel::fields(t, data), u"amount"_qs), u"35.0");
    EXPECT_EQ(valueOf(FinanceTemplatesViewModel::fields(t, data), u"icon"_qs), u"·");
}

TEST(FinanceTemplatesRules, SavesSendTheirBodiesAndABlankNameSendsNothing)
{
    const QVariantMap minimal{{u"name"_qs, u" 咖啡 "_qs}, {u"icon"_qs, QString()},       {u"type"_qs, u"expense"_qs},
                              {u"amount"_qs, 28.0},       {u"categoryId"_qs, QString()}, {u"accountId"_qs, QString()},
                              {u"note"_qs, QString()}};
    const std::optional<FinanceTemplateSave> created = FinanceTemplatesViewModel::request(minimal, std::nullopt);
    ASSERT_TRUE(created && created->create);
    EXPECT_EQ(created->create->body(), (QVariantMap{{u"name"_qs, u"咖啡"_qs},
                                                    {u"icon"_qs, u"·"_qs},
                                                    {u"type"_qs, u"expense"_qs},
                                                    {u"amount"_qs, 28.0},
                                                    {u"note"_qs, QString()}}));

    QVariantMap chosen = minimal;
    chosen.insert(u"categoryId"_qs, u"food"_qs);
    chosen.insert(u"icon"_qs, u"☕"_qs);
    chosen.insert(u"note"_qs, u" 早上 "_qs);
    FinanceTemplate stored;
    stored.id = u"t1"_qs;
    const std::optional<FinanceTemplateSave> edited = FinanceTemplatesViewModel::request(chosen, stored);
    ASSERT_TRUE(edited && !edited->create);
    EXPECT_EQ(edited->patch, (QVariantMap{{u"name"_qs, u"咖啡"_qs},
                                          {u"icon"_qs, u"☕"_qs},
                                          {u"type"_qs, u"expense"_qs},
                                          {u"amount"_qs, 28.0},
                                          {u"note"_qs, u"早上"_qs},
                                          {u"categoryId"_qs, u"food"_qs},
                                          {u"accountId"_qs, QVariant::fromValue(nullptr)}}));

    QVariantMap blank = minimal;
    blank.insert(u"name"_qs, u" \n "_qs);
    EXPECT_FALSE(FinanceTemplatesViewModel::request(blank, std::nullopt));
    EXPECT_FALSE(FinanceTemplatesViewModel::request({}, stored));
}

} // namespace
