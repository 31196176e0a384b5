// The ledger's creates and bookings whose answer is lost after the server applied them: each ends with
// one record and moves what it moves once, as the screens send them, against the stand-in.
#include "Features/Finance/FinancePlannedViewModel.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "Features/Finance/FinanceTxBooking.h"
#include "FinanceTabApp.h"
#include "support/AwaitTask.h"
#include "support/LostAnswers.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The ledger tab on the stand-in that also holds the loan 车贷 (¥10,000 over ten months), the school fee
// of ¥30 planned from 现金 (A, ¥100) and the template 咖啡 (¥20 from 现金).
struct LedgerScreens {
    LedgerScreens()
    {
        loanId = created(u"/api/finance/loans"_qs, {{u"name"_qs, u"车贷"_qs},
                                                    {u"totalAmount"_qs, 10000},
                                                    {u"remainingAmount"_qs, 10000},
                                                    {u"monthlyPayment"_qs, 1000},
                                                    {u"totalMonths"_qs, 10},
                                                    {u"startDate"_qs, u"2026-01-01"_qs}});
        plannedId = created(u"/api/finance/planned"_qs, {{u"name"_qs, u"学费"_qs},
                                                         {u"amount"_qs, 30},
                                                         {u"expectedDate"_qs, u"2026-12-01"_qs},
                                                         {u"accountId"_qs, u"A"_qs}});
        templateId = ledger.createTemplate(
            {{u"name"_qs, u"咖啡"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 20}, {u"accountId"_qs, u"A"_qs}});
        frame.setAppState(&ledger.state());
        frame.cameOnScreen();
        QCoro::waitFor(store().load());
        planned.setFrame(&frame);
    }
    ~LedgerScreens()
    {
        waitUntil([&] { return api().requestsInFlight() == 0; });
    }

    APIClient &api() { return ledger.state().api(); }
    FinanceStore &store() { return frame.store(); }
    QString created(const QString &path, const QVariantMap &body)
    {
        return awaitTask(api().requestJSONObject(HTTPMethod::Post, path, body))
            .value(u"id"_qs)
            .toString()
            .value_or(QString());
    }
    // The records of a list of the server's that `like` holds.
    template <typename Record> int held(const QString &path, const std::function<bool(const Record &)> &like)
    {
        int count = 0;
        for (const Record &record : awaitTask(api().request<QList<Record>>(HTTPMethod::Get, path)))
            count += like(record) ? 1 : 0;
        return count;
    }
    // A store operation: empty when it went through, else the error the ledger shows.
    QString shown(QCoro::Task<bool> operation)
    {
        return awaitTask(std::move(operation)) ? QString() : store().errorMessageText();
    }
    const FinanceTemplate *coffee()
    {
        for (const FinanceTemplate &financeTemplate : store().templates())
            if (financeTemplate.id == templateId)
                return &financeTemplate;
        return nullptr;
    }

    FinanceTabApp ledger;
    FinanceRootViewModel frame;
    FinancePlannedViewModel planned;
    QString loanId;
    QString plannedId;
    QString templateId;
};

using Route = CreateRoute<LedgerScreens>;

// The ledger entries that booking 咖啡 on the 18th made.
int coffeeBookings(LedgerScreens &s)
{
    int held = 0;
    for (const QJsonValue &entry : s.ledger.serverDocumentNow().value(u"transactions"_qs).toArray())
        held += entry[u"note"_qs] == u"咖啡"_qs && entry[u"date"_qs] == u"2026-12-18"_qs ? 1 : 0;
    return held;
}

QString bookCoffee(LedgerScreens &s)
{
    const FinanceTemplate *coffee = s.coffee();
    EXPECT_NE(coffee, nullptr);
    return coffee ? s.shown(bookTemplate(*coffee, u"2026-12-18"_qs, &s.ledger.state(), &s.store())) : QString();
}

const QVariantMap mortgage{{u"name"_qs, u"房贷"_qs},           {u"type"_qs, u"mortgage"_qs},
                           {u"totalAmount"_qs, 500000},        {u"remainingAmount"_qs, 500000},
                           {u"monthlyPayment"_qs, 2400.5},     {u"totalMonths"_qs, 360},
                           {u"startDate"_qs, u"2026-02-01"_qs}};
const QVariantMap fee{{u"name"_qs, u"年费"_qs}, {u"amount"_qs, 99}, {u"expectedDate"_qs, u"2026-12-20"_qs}};
const QVariantMap rent{
    {u"name"_qs, u"房租"_qs}, {u"amount"_qs, 3000}, {u"dayOfMonth"_qs, 5}, {u"startDate"_qs, u"2026-01-05"_qs}};

const QList<Route> routes{
    {"loan", [](LedgerScreens &) { return u"/api/finance/loans"_qs; },
     [](LedgerScreens &s) { return s.shown(s.store().createLoan(mortgage)); },
     [](LedgerScreens &s) {
         QCoro::waitFor(s.store().load());
         return int(std::count_if(s.store().loans().cbegin(), s.store().loans().cend(),
                                  [](const Loan &loan) { return loan.name == u"房贷"; }));
     }},
    {"loanPayment", [](LedgerScreens &s) -> QString { return u"/api/finance/loans/"_qs + s.loanId + u"/pay"; },
     [](LedgerScreens &s) { return s.shown(s.store().payLoan(s.loanId, 1000, u"2026-12-15"_qs)); },
     [](LedgerScreens &s) {
         QCoro::waitFor(s.store().load());
         int held = 0;
         for (const LoanPayment &payment : s.store().loanPayments())
             held += payment.loanId == s.loanId ? 1 : 0;
         return held;
     },
     [](LedgerScreens &s) {
         const QList<Loan> loans = s.store().loans();
         const auto loan = std::find_if(loans.cbegin(), loans.cend(), [&](const Loan &l) { return l.id == s.loanId; });
         ASSERT_NE(loan, loans.cend());
         EXPECT_EQ(loan->paidMonths, 1);
         EXPECT_EQ(loan->remainingAmount, 9000);
     }},
    {"planned", [](LedgerScreens &) { return u"/api/finance/planned"_qs; },
     [](LedgerScreens &s) { return s.shown(s.store().createPlanned(fee)); },
     [](LedgerScreens &s) {
         return s.held<Planned>(u"/api/finance/planned"_qs, [](const Planned &item) { return item.name == u"年费"; });
     }},
    {"realized",
     [](LedgerScreens &s) -> QString {
         const QList<Planned> pending = s.planned.pendingItems();
         for (int row = 0; row < pending.size(); ++row)
             if (pending[row].id == s.plannedId)
                 s.planned.askRealize(row);
         return u"/api/finance/planned/"_qs + s.plannedId + u"/realize";
     },
     [](LedgerScreens &s) {
         s.planned.confirmRealize();
         EXPECT_TRUE(waitUntil([&] { return s.api().requestsInFlight() == 0; }));
         return s.store().errorMessageText();
     },
     [](LedgerScreens &s) {
         return s.held<Planned>(u"/api/finance/planned"_qs, [&s](const Planned &item) {
             return item.id == s.plannedId && item.status == u"realized";
         });
     },
     [](LedgerScreens &s) { EXPECT_EQ(s.ledger.serverBalance(u"A"_qs), 70) << "the fee moves the balance once"; }},
    {"recurring", [](LedgerScreens &) { return u"/api/finance/recurring"_qs; },
     [](LedgerScreens &s) { return s.shown(s.store().createRecurring(rent)); },
     [](LedgerScreens &s) {
         return s.held<Recurring>(u"/api/finance/recurring"_qs,
                                  [](const Recurring &bill) { return bill.name == u"房租"; });
     }},
    {"template", [](LedgerScreens &) { return u"/api/finance/templates"_qs; },
     [](LedgerScreens &s) {
         FinanceTemplateCreate lunch;
         lunch.name = u"午饭"_qs;
         lunch.type = u"expense"_qs;
         lunch.amount = 25;
         return s.shown(s.store().createTemplate(lunch));
     },
     [](LedgerScreens &s) {
         return s.held<FinanceTemplate>(u"/api/finance/templates"_qs,
                                        [](const FinanceTemplate &t) { return t.name == u"午饭"; });
     }},
    {"templateBooked",
     [](LedgerScreens &s) -> QString { return u"/api/finance/templates/"_qs + s.templateId + u"/use"; }, bookCoffee,
     coffeeBookings,
     [](LedgerScreens &s) { EXPECT_EQ(s.ledger.serverBalance(u"A"_qs), 80) << "the booking moves the balance once"; }},
};

class FinanceLostAnswers : public ::testing::TestWithParam<std::tuple<Route, LostAnswer>> {};

TEST_P(FinanceLostAnswers, EndWithOneRecord)
{
    LedgerScreens screens;
    const auto &[route, how] = GetParam();
    expectOneRecord(screens, screens.ledger.app.server, screens.api(), route, how);
}

INSTANTIATE_TEST_SUITE_P(, FinanceLostAnswers, ::testing::Combine(::testing::ValuesIn(routes), everyLostAnswer()),
                         routeAndLostAnswerName<LedgerScreens>);

// The user refreshes the ledger as told between a booking applied after the client gave up and the second
// "记一笔": the refreshed template already counts the first booking, which still is the one made.
TEST(FinanceLostAnswersRefreshed, ABookingRefreshedBeforeItsRetryIsNotMadeAgain)
{
    LedgerScreens s;
    const QString path = u"/api/finance/templates/"_qs + s.templateId + u"/use";
    s.ledger.app.server.clearRequests();
    s.api().setDeadline(std::chrono::milliseconds(400));
    s.ledger.app.server.delayNext(1, 1200, path);

    EXPECT_TRUE(bookCoffee(s).contains(unknownOutcomeText));
    EXPECT_TRUE(waitUntil([&] { return coffeeBookings(s) == 1; }));
    QCoro::waitFor(s.store().load());
    EXPECT_EQ(bookCoffee(s).toStdString(), "");

    EXPECT_EQ(coffeeBookings(s), 1);
    int posts = 0;
    for (const devserver::RecordedRequest &request : s.ledger.app.server.requests())
        posts += request.method == "POST" && request.path == path ? 1 : 0;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(s.ledger.serverBalance(u"A"_qs), 80);
}

} // namespace
