#include "api/APIClient.h"
#include "finance/FinanceRecords.h"

#include "LumoraCore/api/StandInServer.h"
#include "support/AwaitTask.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;

namespace {

// The ledger's records kept apart from the synced document, read and written through the generic
// requests as the ledger's store does.
class LedgerResources : public lumora::testing::StandInServerTest {
protected:
    // Posts the body and returns the new record's id. An answer without a textual id gives an
    // empty string, which a test can assert on before building paths from it.
    QString create(const QString &path, const QVariantMap &body)
    {
        const JSONValue::Object created = awaitTask(api.requestJSONObject(HTTPMethod::Post, path, body));
        return created.value(u"id"_qs).toString().value_or(QString());
    }

    // Reads a path whose answer is a bare JSON array of records; the loans need loansAnswer, since
    // their answer is an object.
    template <typename Record> QList<Record> listOf(const QString &path)
    {
        return awaitTask(api.request<QList<Record>>(HTTPMethod::Get, path));
    }

    // The answer of "/api/finance/loans" holds both lists.
    template <typename Record> QList<Record> loansAnswer(std::string_view key)
    {
        // The raw answer is parsed here because its root is an object with two lists of different
        // types; the key picks the one to decode as Record.
        const QByteArray answer = awaitTask(api.rawData(u"/api/finance/loans"_qs));
        const std::optional<JsonDocument> document = JsonDocument::parse(answer);
        EXPECT_TRUE(document && document->root().isObject());
        return JsonReader(document->root(), DecoderStyle::Plain).value<QList<Record>>(key, {});
    }
};

TEST_F(LedgerResources, ALoanIsPaidMonthByMonth)
{
    // Two values are odd on purpose: the term of 60.4 months must come back as 60, and the empty
    // icon as an absent one.
    const QString id = create(u"/api/finance/loans"_qs, {{u"name"_qs, u"房贷"_qs},
                                                         {u"type"_qs, u"mortgage"_qs},
                                                         {u"repaymentType"_qs, u"equal-payment"_qs},
                                                         {u"icon"_qs, u""_qs},
                                                         {u"startDate"_qs, u"2024-01-15"_qs},
                                                         {u"note"_qs, u""_qs},
                                                         {u"totalAmount"_qs, 120000},
                                                         {u"remainingAmount"_qs, 120000},
                                                         {u"monthlyPayment"_qs, 2000},
                                                         {u"interestRate"_qs, 6.0},
                                                         {u"totalMonths"_qs, 60.4},
                                                         {u"paidMonths"_qs, 0}});
    // Without an id the payment below would go to a wrong path, so the test stops here.
    ASSERT_FALSE(id.isEmpty());

    const JSONValue::Object payment =
        awaitTask(api.requestJSONObject(HTTPMethod::Post, u"/api/finance/loans/%1/pay"_qs.arg(id),
                                        QVariantMap{{u"amount"_qs, 2000}, {u"date"_qs, u"2024-02-15"_qs}}));
    // A month's interest is 120000 * 6 / 100 / 12 = 600.
    EXPECT_EQ(payment.value(u"interest"_qs).toNumber(), 600);

    const QList<Loan> loans = loansAnswer<Loan>("loans");
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans.first().totalMonths, 60);
    EXPECT_EQ(loans.first().paidMonths, 1);
    // Of the 2000 paid, 600 is interest and 1400 principal, which leaves 120000 - 1400 = 118600.
    EXPECT_EQ(loans.first().remainingAmount, 118600);
    EXPECT_EQ(loans.first().icon, std::nullopt);
    const QList<LoanPayment> payments = loansAnswer<LoanPayment>("loanPayments");
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments.first().loanId, id);
    EXPECT_EQ(payments.first().principal, 1400);

    EXPECT_TRUE(awaitTask(api.remove(u"/api/finance/loans/" + id)));
    // Deleting a loan takes its payments along, so none is left pointing to a loan that no longer
    // exists.
    EXPECT_TRUE(loansAnswer<LoanPayment>("loanPayments").isEmpty());
}

TEST_F(LedgerResources, APlannedItemIsRealizedOnce)
{
    // No status is sent, so "pending" has to come from the other side. The empty account must read
    // back as absent, not as an empty id.
    const QString id = create(u"/api/finance/planned"_qs, {{u"name"_qs, u"车险续保"_qs},
                                                           {u"type"_qs, u"expense"_qs},
                                                           {u"amount"_qs, 4800},
                                                           {u"expectedDate"_qs, u"2027-01-06"_qs},
                                                           {u"categoryId"_qs, QVariant()},
                                                           {u"accountId"_qs, u""_qs},
                                                           {u"note"_qs, u"比价"_qs}});
    QList<Planned> planned = listOf<Planned>(u"/api/finance/planned"_qs);
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned.first().status, u"pending");
    EXPECT_EQ(planned.first().accountId, std::nullopt);

    const QString path = u"/api/finance/planned/" + id + u"/realize";
    awaitTask(api.requestJSONObject(HTTPMethod::Post, path, QVariantMap()));
    EXPECT_EQ(listOf<Planned>(u"/api/finance/planned"_qs).first().status, u"realized");
    // The same request a second time is a conflict, 409, so an item can't be realized twice.
    const APIError again = awaitAPIError(api.requestJSONObject(HTTPMethod::Post, path, QVariantMap()));
    EXPECT_EQ(again.status(), 409);
}

TEST_F(LedgerResources, ARecurringBillTakesPartialChanges)
{
    const QString id = create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"物业费"_qs},
                                                             {u"type"_qs, u"expense"_qs},
                                                             {u"categoryId"_qs, u""_qs},
                                                             {u"accountId"_qs, u"a_BANK"_qs},
                                                             {u"frequency"_qs, u"monthly"_qs},
                                                             {u"note"_qs, u""_qs},
                                                             {u"amount"_qs, 320},
                                                             {u"dayOfMonth"_qs, 5}});
    const QString path = u"/api/finance/recurring/" + id;
    // Two updates with one key each: the second must not reset the lastRun set by the first, and
    // neither may touch the amount or the day.
    awaitTask(api.requestJSONObject(HTTPMethod::Put, path, QVariantMap{{u"lastRun"_qs, u"2026-12-05"_qs}}));
    awaitTask(api.requestJSONObject(HTTPMethod::Put, path, QVariantMap{{u"active"_qs, false}}));

    const QList<Recurring> bills = listOf<Recurring>(u"/api/finance/recurring"_qs);
    ASSERT_EQ(bills.size(), 1);
    EXPECT_EQ(bills.first().lastRun, u"2026-12-05"_qs);
    EXPECT_FALSE(bills.first().active);
    EXPECT_EQ(bills.first().dayOfMonth, 5);
    EXPECT_EQ(bills.first().amount, 320);

    EXPECT_TRUE(awaitTask(api.remove(path)));
    EXPECT_TRUE(listOf<Recurring>(u"/api/finance/recurring"_qs).isEmpty());
}

TEST_F(LedgerResources, GoalsAreOnlyRead)
{
    // A fresh server has no goals; the empty list still has to come as a successful answer.
    EXPECT_TRUE(awaitTask(api.requestJSONArray(HTTPMethod::Get, u"/api/finance/goals"_qs)).isEmpty());
    const APIError error = awaitAPIError(
        api.requestJSONObject(HTTPMethod::Post, u"/api/finance/goals"_qs, QVariantMap{{u"name"_qs, u"旅行"_qs}}));
    // 405 means that the path exists but doesn't take this method, unlike the 404 of an unknown
    // path.
    EXPECT_EQ(error.status(), 405);
}

TEST_F(LedgerResources, AServerFailureSurfacesWithItsMessage)
{
    // One request to this path fails with 500; the text under "error" must reach the error
    // description next to the path and the status.
    server.failNext(1, 500, R"({"error":"数据库忙"})", u"/api/finance/planned"_qs);
    const APIError error = awaitAPIError(api.request<QList<Planned>>(HTTPMethod::Get, u"/api/finance/planned"_qs));
    EXPECT_EQ(error.errorDescription(), u"/api/finance/planned 请求失败：500 数据库忙");
}

} // namespace
