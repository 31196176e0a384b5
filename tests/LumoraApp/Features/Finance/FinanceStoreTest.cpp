/*
 * Exercises the finance store, the last-used choices and transaction booking against a development
 * server that runs inside the test app. The fixture puts a small document on the server, launches
 * the app and connects the store to its API client and state. A test then scripts answers, delays,
 * drops or outages, runs the store's coroutines to their end, and compares three things: the
 * requests the server recorded, the balances it holds, and what the store and the app state
 * publish. The second half follows balance changes that could not be written: they stay pending,
 * survive a restart and reach the server once.
 */
#include "Features/Finance/FinanceStore.h"
#include "Features/Finance/FinanceLastUsed.h"
#include "Features/Finance/FinanceTxBooking.h"
#include "finance/FinanceGoal.h"
#include "support/AwaitTask.h"
#include "support/TestApp.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The expected balances below start from these two: A holds 100 and B holds 50, so an income of 50
// on A must end at 150. One test also replaces the tasks entry by its exact text, so its spacing
// matters.
const QByteArray serverDocument = R"({
  "version": "3", "areas": [], "projects": [], "tasks": [], "categories": [],
  "accounts": [{"id": "A", "name": "现金", "type": "cash", "balance": 100, "order": 0},
               {"id": "B", "name": "银行卡", "type": "bank", "balance": 50, "order": 1}],
  "transactions": [], "budgets": []
})";

// A body that is not a JSON object gives an empty object, so a lookup in it yields a missing value
// and the comparison fails instead of crashing.
QJsonObject jsonObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// The requests of one full load: the four lists side by side, in any order, then the goals.
void expectFullLoad(const QStringList &requests)
{
    // A failed ASSERT leaves only this helper, not the calling test. It has to come first because
    // taking the first four and the last entry needs a list that is long enough.
    ASSERT_EQ(requests.size(), 5) << qPrintable(requests.join(u", "));
    // The four lists are requested concurrently, so their arrival order may differ from run to
    // run. Only the goals have a fixed place, after all of them.
    EXPECT_THAT(requests.first(4),
                ::testing::UnorderedElementsAre(u"GET /api/finance/loans", u"GET /api/finance/planned",
                                                u"GET /api/finance/recurring", u"GET /api/finance/templates"));
    EXPECT_EQ(requests.last(), u"GET /api/finance/goals");
}

// Each test gets its own server, app and store, so scripted answers and pending changes do not
// leak from one test into the next.
class FinanceStoreTest : public ::testing::Test {
protected:
    // The store does nothing useful until it has the API client, and the client needs the password
    // before its first request, so both are set here before a test body runs.
    void SetUp() override
    {
        // Port 0 means the server is not listening. A fatal failure in SetUp makes GoogleTest skip
        // the test body, which would otherwise fail in confusing ways.
        ASSERT_NE(app.server.port(), 0);
        app.server.setDocument(serverDocument);
        AppState &state = app.launch();
        state.api().setPassword(TestApp::password);
        store.setApi(&state.api());
        store.setState(&state);
    }

    // Asks the app on each call instead of keeping a reference, because a test may launch the app
    // a second time and then needs the state of that launch.
    AppState &state() { return app.state(); }

    // The requests of the method whose path starts with the prefix, in arrival order.
    QList<devserver::RecordedRequest> requests(const QByteArray &method, const QString &pathPrefix) const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method == method && request.path.startsWith(pathPrefix))
                found.append(request);
        }
        return found;
    }
    // Each entry is the method, a space and the path, such as "GET /api/data", in the order the
    // server received them.
    QStringList paths() const
    {
        QStringList all;
        for (const devserver::RecordedRequest &request : app.server.requests())
            all.append(QString::fromLatin1(request.method) + u' ' + request.path);
        return all;
    }
    // Collects the balance sent by each PUT to the account, in order. The match is by prefix and
    // case-sensitive, so "A" does not pick up "a_new", but it would pick up an account called
    // "A1". A PUT without a balance counts as 0.
    QList<double> balanceWrites(const QString &account) const
    {
        QList<double> balances;
        for (const devserver::RecordedRequest &request : requests("PUT", u"/api/finance/accounts/"_qs + account))
            balances.append(jsonObject(request.body).value(u"balance"_qs).toDouble());
        return balances;
    }

    // Posts directly through the API client, past the store, so the store's lists stay as they
    // were until its next load. The request is recorded like any other, which is why tests clear
    // the log after their setup. Returns an empty string if the answer has no id.
    QString create(const QString &path, const QVariantMap &body)
    {
        return awaitTask(state().api().requestJSONObject(HTTPMethod::Post, path, body))
            .value(u"id"_qs)
            .toString()
            .value_or(QString());
    }
    // Asks the server itself rather than the store or the app state. This GET is recorded too, so
    // count requests to the accounts path before calling it.
    double serverBalance(const QString &id)
    {
        for (const Account &account :
             awaitTask(state().api().request<QList<Account>>(HTTPMethod::Get, u"/api/finance/accounts"_qs))) {
            if (account.id == id)
                return account.balance;
        }
        // ASSERT macros return without a value and cannot be used in a function returning a
        // double, so the failure is recorded and 0 is returned.
        ADD_FAILURE() << "no account " << qPrintable(id);
        return 0;
    }

    // Spins an event loop until the task is done. QCoro tasks start when they are called, so a
    // task that is already under way can be moved in here to wait for its end.
    template <typename Result> void run(QCoro::Task<Result> task) { QCoro::waitFor(std::move(task)); }

    // The app is declared before the store, so it is destroyed after it, and the store's pointers
    // to the client and state stay valid through its destructor.
    TestApp app;
    FinanceStore store;
};

// A store without a client turns every call here into a no-op: writes answer false, yet no error
// text is set, so false alone does not mean that something was reported.
TEST_F(FinanceStoreTest, WithoutAClientNothingIsSentNorReported)
{
    FinanceStore alone;
    app.server.clearRequests();
    run(alone.load());
    EXPECT_FALSE(alone.isLoading());
    EXPECT_TRUE(alone.loans().isEmpty() && alone.planned().isEmpty() && alone.goals().isEmpty());
    EXPECT_FALSE(awaitTask(alone.post(u"/api/finance/loans"_qs, {{u"name"_qs, u"车贷"_qs}})));
    EXPECT_FALSE(awaitTask(alone.payLoan(u"l1"_qs, 100, u"2026-12-01"_qs)));
    EXPECT_FALSE(awaitTask(alone.realizePlanned(u"p1"_qs)));
    run(alone.applyBalanceDelta({{u"A"_qs, 10}}));
    EXPECT_EQ(alone.errorMessage(), std::nullopt);
    EXPECT_THAT(paths(), ::testing::IsEmpty());
}

// Also covers how a goal with gaps is read: a null name becomes an empty string and a missing
// target amount becomes 0, while the goal itself is kept.
TEST_F(FinanceStoreTest, ALoadFetchesTheFourListsSideBySideThenTheGoals)
{
    create(u"/api/finance/planned"_qs, {{u"name"_qs, u"车险续保"_qs}, {u"amount"_qs, 4800}});
    create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"房租"_qs}, {u"amount"_qs, 3000}});
    // Despite its name, failNext can script a successful answer as well: here status 200 with a
    // chosen body for the next goals request.
    app.server.failNext(1, 200, R"([{"id": "g1", "name": null, "currentAmount": 20}])", u"/api/finance/goals"_qs);
    // An error left from before must be gone after a load that succeeds.
    store.setErrorMessage(u"旧的错误"_qs);
    app.server.clearRequests();
    QSignalSpy loading(&store, &FinanceStore::isLoadingChanged);

    run(store.load());

    expectFullLoad(paths());
    ASSERT_EQ(store.planned().size(), 1);
    EXPECT_EQ(store.planned().first().name, u"车险续保");
    ASSERT_EQ(store.recurring().size(), 1);
    ASSERT_EQ(store.goals().size(), 1);
    EXPECT_EQ(store.goals().first().name, u"");
    EXPECT_EQ(store.goals().first().targetAmount, 0);
    EXPECT_EQ(store.goals().first().currentAmount, 20);
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    // One signal when loading starts and one when it ends; a third would mean that the flag
    // flickered between the lists and the goals.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(store.isLoading());
}

struct FailedLoadCase {
    const char *path;
    int status;
    const char *body;
    const char16_t *error; // the start of the error text
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case, instead of dumping the bytes of the struct.
void PrintTo(const FailedLoadCase &c, std::ostream *out)
{
    *out << c.path << " " << c.status << " " << c.body;
}

class FailedLoad : public FinanceStoreTest, public ::testing::WithParamInterface<FailedLoadCase> {};

// The four lists are published together or not at all. If just one of them fails, the answers of
// the other three are dropped too, but the goals are still fetched and published.
TEST_P(FailedLoad, ChangesNoListAndStillFetchesTheGoals)
{
    create(u"/api/finance/planned"_qs, {{u"name"_qs, u"车险续保"_qs}, {u"amount"_qs, 4800}});
    run(store.load());
    ASSERT_EQ(store.planned().size(), 1);
    // The server now holds two planned entries and the store one. A store that published the good
    // lists despite the failure would show two.
    create(u"/api/finance/planned"_qs, {{u"name"_qs, u"学费"_qs}, {u"amount"_qs, 9000}});
    app.server.failNext(1, GetParam().status, GetParam().body, QString::fromLatin1(GetParam().path));
    app.server.failNext(1, 200, R"([{"id": "g1", "name": "旅行"}])", u"/api/finance/goals"_qs);
    QSignalSpy planned(&store, &FinanceStore::plannedChanged);

    run(store.load());

    EXPECT_EQ(planned.count(), 0);
    EXPECT_EQ(store.planned().size(), 1);
    ASSERT_TRUE(store.errorMessage());
    // Only the start is compared, because for an unreadable answer the parser's own description
    // follows the fixed text.
    EXPECT_TRUE(store.errorMessage()->startsWith(QString::fromUtf16(GetParam().error)))
        << qPrintable(*store.errorMessage());
    ASSERT_EQ(store.goals().size(), 1);
    EXPECT_FALSE(store.isLoading());
}

// Covers a server error, two answers with status 200 but the wrong JSON shape (an array for the
// loans, an object for the planned list), and a 401, whose message is a fixed text without path or
// server error.
INSTANTIATE_TEST_SUITE_P(Answers, FailedLoad,
                         ::testing::Values(FailedLoadCase{"/api/finance/planned", 500, R"({"error": "服务器出错"})",
                                                          u"/api/finance/planned 请求失败：500 服务器出错"},
                                           FailedLoadCase{"/api/finance/loans", 200, R"([])",
                                                          u"/api/finance/loans 请求失败：响应解析失败："},
                                           FailedLoadCase{"/api/finance/planned", 200, R"({"id": "p"})",
                                                          u"/api/finance/planned 请求失败：响应解析失败："},
                                           FailedLoadCase{"/api/finance/templates", 401, R"({"error": "no"})",
                                                          u"密码错误或未登录（401）"}));

// Both requests fail, and the templates failure is scripted first, yet the recurring one is
// reported: the order in which the store awaits its answers decides, not the order of the setup.
TEST_F(FinanceStoreTest, OfSeveralFailuresTheFirstInAwaitingOrderIsReported)
{
    app.server.failNext(1, 503, R"({"error": "模板坏了"})", u"/api/finance/templates"_qs);
    app.server.failNext(1, 500, R"({"error": "周期账坏了"})", u"/api/finance/recurring"_qs);
    run(store.load());
    EXPECT_EQ(store.errorMessage(), u"/api/finance/recurring 请求失败：500 周期账坏了"_qs);
}

// The loans answer is an object with two lists that are read separately. A wrong type inside it
// empties only that list without an error, whereas an answer that is no object at all fails the
// whole load.
TEST_F(FinanceStoreTest, ALoansListThatDoesNotReadIsEmptyWhileThePaymentsStillRead)
{
    app.server.failNext(1, 200, R"({"loans": 5, "loanPayments": [{"id": "pay1", "loanId": "l1", "amount": 2000}]})",
                        u"/api/finance/loans"_qs);
    run(store.load());
    EXPECT_TRUE(store.loans().isEmpty());
    ASSERT_EQ(store.loanPayments().size(), 1);
    EXPECT_EQ(store.loanPayments().first().amount, 2000);
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

// Goals are optional to a load: their failure sets no error and keeps the old list. The stale
// error is still cleared because the four main lists succeeded.
TEST_F(FinanceStoreTest, FailedGoalsKeepThePreviousOnesSilently)
{
    app.server.failNext(1, 200, R"([{"id": "g1", "name": "旅行", "targetAmount": 5000}])", u"/api/finance/goals"_qs);
    run(store.load());
    app.server.failNext(1, 500, R"({"error": "x"})", u"/api/finance/goals"_qs);
    store.setErrorMessage(u"旧的错误"_qs);
    run(store.load());
    ASSERT_EQ(store.goals().size(), 1);
    EXPECT_EQ(store.goals().first().targetAmount, 5000);
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

// Two loads overlap and the one started first finishes last. Without a check for a newer load, its
// outdated answers would overwrite the planned entry and the goal that the second load has already
// published.
TEST_F(FinanceStoreTest, AnOlderLoadThatEndsLastPublishesNothing)
{
    app.server.delayNext(1, 1500, u"/api/finance/loans"_qs);
    // The call runs up to its first wait, so this load's loans request takes the scripted delay
    // and the later load is answered at once.
    QCoro::Task<> older = store.load();
    create(u"/api/finance/planned"_qs, {{u"name"_qs, u"车险续保"_qs}, {u"amount"_qs, 4800}});
    // The older load is still waiting for its loans and has not asked for goals yet, so this
    // answer goes to the newer load.
    app.server.failNext(1, 200, R"([{"id": "g2"}])", u"/api/finance/goals"_qs);
    run(store.load());
    ASSERT_EQ(store.planned().size(), 1);
    ASSERT_EQ(store.goals().size(), 1);
    // The spies are created after the newer load has finished, so they count only what the older
    // one emits.
    QSignalSpy planned(&store, &FinanceStore::plannedChanged);
    QSignalSpy goals(&store, &FinanceStore::goalsChanged);
    QSignalSpy error(&store, &FinanceStore::errorMessageChanged);

    run(std::move(older));

    EXPECT_EQ(planned.count(), 0);
    EXPECT_EQ(goals.count(), 0);
    EXPECT_EQ(error.count(), 0);
    EXPECT_EQ(store.planned().size(), 1);
    EXPECT_EQ(store.goals().first().id, u"g2");
    EXPECT_FALSE(store.isLoading());
}

// The ids the server gave the records the writes address.
struct WrittenIds {
    QString loan;
    QString planned;
    QString bill;
};

// The call and the path are functions because the ids exist only once the test has created its
// records on the server. Function pointers suffice, as lambdas without captures convert to them.
struct WriteCase {
    const char *name;
    QCoro::Task<bool> (*write)(FinanceStore &store, const WrittenIds &ids);
    const char *method;
    QString (*path)(const WrittenIds &ids);
    const char *body; // the exact body; empty for none
};

void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class Write : public FinanceStoreTest, public ::testing::WithParamInterface<WriteCase> {};

// A successful write is followed by one full load before its task ends, so the caller finds the
// lists already refreshed when it gets true.
TEST_P(Write, SendsItsBodyAndReloads)
{
    // Initialisers in braces are evaluated from left to right, so the ids land in the order of the
    // struct's members: loan, planned, bill.
    const WrittenIds ids{create(u"/api/finance/loans"_qs, {{u"name"_qs, u"车贷"_qs},
                                                           {u"totalAmount"_qs, 10000},
                                                           {u"monthlyPayment"_qs, 1000},
                                                           {u"totalMonths"_qs, 10}}),
                         create(u"/api/finance/planned"_qs, {{u"name"_qs, u"学费"_qs}, {u"amount"_qs, 9000}}),
                         create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"房租"_qs}, {u"amount"_qs, 3000}})};
    app.server.clearRequests();

    EXPECT_TRUE(awaitTask(GetParam().write(store, ids)));

    const QList<devserver::RecordedRequest> all = app.server.requests();
    // One write and the five requests of a full load make six. The check keeps first() valid, and
    // expectFullLoad then fails if there are more than five after the write.
    ASSERT_GE(all.size(), 6);
    EXPECT_EQ(all.first().method, GetParam().method);
    EXPECT_EQ(all.first().path, GetParam().path(ids));
    // Compared byte for byte, so compact formatting and key order count as well as the values.
    EXPECT_EQ(all.first().body, QByteArray(GetParam().body));
    expectFullLoad(paths().mid(1));
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

// The two kinds of empty body differ: removing sends no bytes at all, while realizing a planned
// entry posts an empty JSON object.
INSTANTIATE_TEST_SUITE_P(
    Writes, Write,
    ::testing::Values(
        WriteCase{"post",
                  [](FinanceStore &s, const WrittenIds &) {
                      return s.post(u"/api/finance/planned"_qs, {{u"name"_qs, u"学费"_qs}});
                  },
                  "POST", [](const WrittenIds &) -> QString { return u"/api/finance/planned"_qs; },
                  R"({"name":"学费"})"},
        WriteCase{"put",
                  [](FinanceStore &s, const WrittenIds &ids) {
                      return s.put(u"/api/finance/recurring/"_qs + ids.bill, {{u"active"_qs, false}});
                  },
                  "PUT", [](const WrittenIds &ids) -> QString { return u"/api/finance/recurring/"_qs + ids.bill; },
                  R"({"active":false})"},
        WriteCase{
            "remove",
            [](FinanceStore &s, const WrittenIds &ids) { return s.remove(u"/api/finance/planned/"_qs + ids.planned); },
            "DELETE", [](const WrittenIds &ids) -> QString { return u"/api/finance/planned/"_qs + ids.planned; }, ""},
        WriteCase{"payLoan",
                  [](FinanceStore &s, const WrittenIds &ids) { return s.payLoan(ids.loan, 1000, u"2026-12-20"_qs); },
                  "POST",
                  [](const WrittenIds &ids) -> QString { return u"/api/finance/loans/"_qs + ids.loan + u"/pay"; },
                  R"({"amount":1000,"date":"2026-12-20"})"},
        WriteCase{
            "realizePlanned", [](FinanceStore &s, const WrittenIds &ids) { return s.realizePlanned(ids.planned); },
            "POST",
            [](const WrittenIds &ids) -> QString { return u"/api/finance/planned/"_qs + ids.planned + u"/realize"; },
            "{}"}));

// A refused write leaves the lists alone: the log holds the POST and nothing after it. A reload
// here would also have cleared the error before the user could see it.
TEST_F(FinanceStoreTest, AFailedWriteReportsWithoutReloadingAndALaterLoadClearsIt)
{
    app.server.failNext(1, 400, R"({"error": "名称不能为空"})", u"/api/finance/loans"_qs);
    // Clears the log of received requests only; the answer scripted above still applies.
    app.server.clearRequests();
    EXPECT_FALSE(awaitTask(store.post(u"/api/finance/loans"_qs, {{u"name"_qs, u""_qs}})));
    EXPECT_EQ(store.errorMessage(), u"/api/finance/loans 请求失败：400 名称不能为空"_qs);
    EXPECT_THAT(paths(), ::testing::ElementsAre(u"POST /api/finance/loans"));
    run(store.load());
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

// The returned value speaks for the write alone. The reload's failure shows up in the error
// message, so a caller must not read that message as a failed write.
TEST_F(FinanceStoreTest, AWriteWhoseReloadFailsStillSucceeds)
{
    const QString bill = create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"房租"_qs}});
    app.server.failNext(1, 500, R"({"error": "贷款坏了"})", u"/api/finance/loans"_qs);
    EXPECT_TRUE(awaitTask(store.put(u"/api/finance/recurring/"_qs + bill, {{u"active"_qs, false}})));
    EXPECT_EQ(store.errorMessage(), u"/api/finance/loans 请求失败：500 贷款坏了"_qs);
}

// The type read back and the type stored are checked separately, because reading falls back to
// "expense" without writing anything to the settings.
struct LastUsedCase {
    const char *name;
    void (*act)(FinanceLastUsed &lastUsed, QSettings &settings);
    const char16_t *txType;
    const char16_t *storedType; // under the key afterwards; nullptr for nothing stored
    const char16_t *categoryId;
    const char16_t *accountId;
};

void PrintTo(const LastUsedCase &c, std::ostream *out)
{
    *out << c.name;
}

class LastUsed : public FinanceStoreTest, public ::testing::WithParamInterface<LastUsedCase> {};

// Reads the raw setting next to the getter, so that a wrong stored value is not hidden by the
// getter's fallback.
TEST_P(LastUsed, RemembersTheSheetsLastChoices)
{
    QSettings &settings = state().settings();
    FinanceLastUsed lastUsed(settings);
    GetParam().act(lastUsed, settings);
    EXPECT_EQ(lastUsed.txType(), QString::fromUtf16(GetParam().txType));
    if (GetParam().storedType)
        EXPECT_EQ(settings.value(FinanceLastUsed::txTypeKey()).toString(), QString::fromUtf16(GetParam().storedType));
    else
        EXPECT_FALSE(settings.contains(FinanceLastUsed::txTypeKey()));
    EXPECT_EQ(lastUsed.categoryId(), QString::fromUtf16(GetParam().categoryId));
    EXPECT_EQ(lastUsed.accountId(), QString::fromUtf16(GetParam().accountId));
}

// Only the exact lower-case "income" counts as income, both when reading and when writing. A
// stored "Income" reads as expense but stays as it is, while "INCOME" and "transfer" are written
// as "expense".
INSTANTIATE_TEST_SUITE_P(
    Cases, LastUsed,
    ::testing::Values(
        LastUsedCase{"nothingStored", [](FinanceLastUsed &, QSettings &) {}, u"expense", nullptr, u"", u""},
        LastUsedCase{"otherCase",
                     [](FinanceLastUsed &, QSettings &s) { s.setValue(FinanceLastUsed::txTypeKey(), u"Income"_qs); },
                     u"expense", u"Income", u"", u""},
        LastUsedCase{"writesIncome", [](FinanceLastUsed &l, QSettings &) { l.setTxType(u"income"_qs); }, u"income",
                     u"income", u"", u""},
        LastUsedCase{"writesAnythingElseAsExpense",
                     [](FinanceLastUsed &l, QSettings &) { l.setTxType(u"transfer"_qs); }, u"expense", u"expense", u"",
                     u""},
        LastUsedCase{"remembersEmptyIds",
                     [](FinanceLastUsed &l, QSettings &) {
                         l.remember(u"c1"_qs, u"A"_qs, u"expense"_qs);
                         // Empty ids overwrite the remembered ones instead of being skipped, so
                         // the earlier "c1" and "A" must be gone.
                         l.remember(u""_qs, u""_qs, u"income"_qs);
                     },
                     u"income", u"income", u"", u""},
        LastUsedCase{"remembersIds",
                     [](FinanceLastUsed &l, QSettings &) { l.remember(u"c1"_qs, u"A"_qs, u"INCOME"_qs); }, u"expense",
                     u"expense", u"c1", u"A"}));

// The sign of a bill's amount is ignored and its type gives the direction: -50 with type income is
// booked as 50 and moves A from 100 to 150. The bill's last run is set to the same date.
TEST_F(FinanceStoreTest, RunningAnIncomeBillBooksItsAbsoluteAmountOnItsAccount)
{
    Recurring bill;
    bill.id = create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"退款"_qs}});
    // The record on the server has only a name. Type, amount, account and note come from this
    // local object, so the request shows that the store uses what it is given.
    bill.type = u"income"_qs;
    bill.amount = -50;
    bill.accountId = u"A"_qs;
    bill.categoryId = u"c1"_qs;
    bill.note = u"押金"_qs;
    app.server.clearRequests();

    run(store.runRecurring(bill, u"2026-12-05"_qs, state()));

    const QList<devserver::RecordedRequest> posted = requests("POST", u"/api/finance/transactions"_qs);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(jsonObject(posted.first().body), QJsonObject({{u"id"_qs, u""_qs},
                                                            {u"date"_qs, u"2026-12-05"_qs},
                                                            {u"amount"_qs, 50},
                                                            {u"type"_qs, u"income"_qs},
                                                            {u"categoryId"_qs, u"c1"_qs},
                                                            {u"accountId"_qs, u"A"_qs},
                                                            {u"note"_qs, u"押金 (周期账)"_qs}}));
    const QList<devserver::RecordedRequest> lastRun = requests("PUT", u"/api/finance/recurring/"_qs + bill.id);
    ASSERT_EQ(lastRun.size(), 1);
    EXPECT_EQ(lastRun.first().body, R"({"lastRun":"2026-12-05"})");
    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::ElementsAre(150));
    // The document is pulled last, after the balance write. An earlier pull would leave the app
    // state with the old 100.
    EXPECT_EQ(paths().last(), u"GET /api/data");
    EXPECT_EQ(state().data().account(u"A"_qs)->balance, 150);
    EXPECT_EQ(state().data().transactions.size(), 1);
}

// A bill without a type is booked as an expense. Without an account the accountId key is left out
// rather than sent empty, and the accounts are not even read; the empty note leaves only the
// suffix with its leading space.
TEST_F(FinanceStoreTest, ABillWithoutAccountOrNoteMovesNoBalanceButIsPulled)
{
    Recurring bill;
    bill.id = create(u"/api/finance/recurring"_qs, {{u"name"_qs, u"会员"_qs}});
    bill.amount = 30;
    app.server.clearRequests();

    run(store.runRecurring(bill, u"2026-12-06"_qs, state()));

    const QList<devserver::RecordedRequest> posted = requests("POST", u"/api/finance/transactions"_qs);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(jsonObject(posted.first().body).value(u"note"_qs), u" (周期账)"_qs);
    EXPECT_EQ(jsonObject(posted.first().body).value(u"type"_qs), u"expense"_qs);
    EXPECT_FALSE(jsonObject(posted.first().body).contains(u"accountId"_qs));
    EXPECT_THAT(requests("GET", u"/api/finance/accounts"_qs), ::testing::IsEmpty());
    EXPECT_EQ(paths().last(), u"GET /api/data");
}

// The write lists hold the absolute balances expected on the server, not the changes.
struct AdjustmentCase {
    const char *name;
    BalanceChangeMap changes;
    std::vector<double> writesOfA;
    std::vector<double> writesOfB;
    bool readsAccounts;
};

void PrintTo(const AdjustmentCase &c, std::ostream *out)
{
    *out << c.name;
}

class Adjustment : public FinanceStoreTest, public ::testing::WithParamInterface<AdjustmentCase> {};

// The server takes absolute balances, so an adjustment first reads the accounts and then writes
// balance plus change. One read serves the whole map, and an empty map causes no request.
TEST_P(Adjustment, WritesTheServersBalancePlusEachChange)
{
    app.server.clearRequests();
    run(store.applyBalanceDelta(GetParam().changes));
    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::ElementsAreArray(GetParam().writesOfA));
    EXPECT_THAT(balanceWrites(u"B"_qs), ::testing::ElementsAreArray(GetParam().writesOfB));
    EXPECT_EQ(requests("GET", u"/api/finance/accounts"_qs).size(), GetParam().readsAccounts ? 1 : 0);
    // The total over all accounts catches a PUT to an account other than A and B, such as the
    // unknown one.
    EXPECT_EQ(requests("PUT", u"/api/finance/accounts/"_qs).size(),
              GetParam().writesOfA.size() + GetParam().writesOfB.size());
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
}

// On A 0.0000005 is too small to write, while B becomes 50 + 20 = 70. The unknown Z is dropped,
// not kept pending, and A becomes 100 - 5 = 95. The last case gives 100 + 12.5 = 112.5 and 50 -
// 12.5 = 37.5.
INSTANTIATE_TEST_SUITE_P(
    Maps, Adjustment,
    ::testing::Values(AdjustmentCase{"empty", {}, {}, {}, false},
                      AdjustmentCase{"negligibleChangeSkipped", {{u"A"_qs, 0.0000005}, {u"B"_qs, 20}}, {}, {70}, true},
                      AdjustmentCase{"unknownAccountSkipped", {{u"Z"_qs, 10}, {u"A"_qs, -5}}, {95}, {}, true},
                      AdjustmentCase{
                          "movedBetweenAccounts", {{u"A"_qs, 12.5}, {u"B"_qs, -12.5}}, {112.5}, {37.5}, true}));

// Accounts are settled one by one: A's write stands at 110 and only B's -10 is kept. The next -5
// for B is added to it, giving 50 - 10 - 5 = 35, and A must not move a second time.
TEST_F(FinanceStoreTest, AFailedSecondWriteStaysPendingAndJoinsTheNextAdjustment)
{
    app.server.failNext(1, 500, R"({"error": "账户服务不可用"})", u"/api/finance/accounts/B"_qs);
    run(store.applyBalanceDelta({{u"A"_qs, 10}, {u"B"_qs, -10}}));
    EXPECT_EQ(serverBalance(u"A"_qs), 110);
    EXPECT_EQ(serverBalance(u"B"_qs), 50);
    EXPECT_EQ(store.errorMessage(), u"/api/finance/accounts/B 请求失败：500 账户服务不可用"_qs);
    EXPECT_EQ(store.pendingBalanceChanges().value(u"B"_qs).change, -10);

    // Kept past the process: the store of the next start finds it and writes it with the next booking.
    app.launch().api().setPassword(TestApp::password);
    // This store shares nothing with the first one in memory, so the -10 it reports can only come
    // from the settings.
    FinanceStore next;
    next.setApi(&state().api());
    next.setState(&state());
    EXPECT_EQ(next.pendingBalanceChanges().value(u"B"_qs).change, -10);
    run(next.applyBalanceDelta({{u"B"_qs, -5}}));
    EXPECT_EQ(serverBalance(u"B"_qs), 35);
    EXPECT_EQ(serverBalance(u"A"_qs), 110);
    EXPECT_TRUE(next.pendingBalanceChanges().isEmpty());
    // Once nothing is pending the key is removed, not stored as an empty value.
    EXPECT_FALSE(state().settings().contains(pendingBalanceChangesKey()));
}

struct RefusedWriteCase {
    int status;
    bool kept; // for the next adjustment
};

class RefusedWrite : public FinanceStoreTest, public ::testing::WithParamInterface<RefusedWriteCase> {};

// Server errors and a 401 may pass, so the change is kept. A 404 or 422 would be answered the same
// way again, so the change is dropped; keeping it would repeat the failing write at each pull.
TEST_P(RefusedWrite, IsKeptOnlyWhenARetryCanSucceed)
{
    app.server.failNext(1, GetParam().status, R"({"error": "余额无效"})", u"/api/finance/accounts/A"_qs);
    run(store.applyBalanceDelta({{u"A"_qs, 10}}));
    // A 401 has one fixed message whatever the path, while other statuses name the path, the code
    // and the server's text.
    const QString expected = GetParam().status == 401
                                 ? u"密码错误或未登录（401）"_qs
                                 : u"/api/finance/accounts/A 请求失败：%1 余额无效"_qs.arg(GetParam().status);
    EXPECT_EQ(store.errorMessage(), expected);
    EXPECT_EQ(store.pendingBalanceChanges().contains(u"A"_qs), GetParam().kept);
    app.server.clearRequests();
    // Pulling the document also writes what is pending, so a kept change arrives without a new
    // booking: 100 + 10 = 110.
    run(store.pullDocument(state()));
    EXPECT_EQ(balanceWrites(u"A"_qs), GetParam().kept ? QList<double>{110} : QList<double>{});
    EXPECT_EQ(serverBalance(u"A"_qs), GetParam().kept ? 110 : 100);
}

INSTANTIATE_TEST_SUITE_P(Statuses, RefusedWrite,
                         ::testing::Values(RefusedWriteCase{500, true}, RefusedWriteCase{503, true},
                                           RefusedWriteCase{401, true}, RefusedWriteCase{404, false},
                                           RefusedWriteCase{422, false}));

// The new account and its booking wait in the repository's queue and the balance changes in the
// store. The account has to reach the server before its balance, since a change for an account the
// server does not know is dropped.
TEST_F(FinanceStoreTest, ABookingWhileTheServerIsAwayMovesTheAccountOnceItIsBack)
{
    app.server.stop();
    Account created;
    created.id = u"a_new"_qs;
    created.name = u"新账户"_qs;
    created.balance = 0;
    run(state().repository().createAccount(created));
    LedgerTransaction spending;
    spending.date = u"2026-12-10"_qs;
    spending.amount = 30;
    spending.accountId = u"a_new"_qs;
    run(state().repository().createTransaction(spending));
    run(store.applyBalanceDelta({{u"a_new"_qs, -30}, {u"A"_qs, -8}}));
    // A pull that cannot reach the server must leave both changes pending.
    run(store.pullDocument(state()));
    EXPECT_EQ(store.pendingBalanceChanges().size(), 2);

    ASSERT_TRUE(app.server.restart());
    app.server.clearRequests();
    run(store.pullDocument(state()));
    // The new account starts at 0, so -30 gives -30; A goes from 100 to 92.
    EXPECT_THAT(balanceWrites(u"a_new"_qs), ::testing::ElementsAre(-30));
    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::ElementsAre(92));
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
    EXPECT_EQ(state().data().account(u"a_new"_qs)->balance, -30);
    EXPECT_EQ(state().data().account(u"A"_qs)->balance, 92);

    // Nothing is left to write, so the count stays at the two PUTs of the pull before.
    run(store.pullDocument(state()));
    EXPECT_EQ(requests("PUT", u"/api/finance/accounts/"_qs).size(), 2);
}

// Balance changes are held back while the repository still has unsent writes, even unrelated ones
// such as this task. The accounts are not even read until a pull has emptied the queue.
TEST_F(FinanceStoreTest, ChangesWaitWhileSyncedWritesAreQueued)
{
    // A 503 leaves the new task in the repository's queue, which the ASSERT below confirms before
    // the real check starts.
    app.server.failNext(1, 503, R"({"error": "忙"})", u"/api/tasks"_qs);
    TodoTask task;
    task.title = u"对账"_qs;
    run(state().repository().createTask(task));
    ASSERT_FALSE(state().repository().pending().isEmpty());
    app.server.clearRequests();

    run(store.applyBalanceDelta({{u"A"_qs, 5}}));
    EXPECT_THAT(requests("GET", u"/api/finance/accounts"_qs), ::testing::IsEmpty());
    EXPECT_EQ(store.pendingBalanceChanges().value(u"A"_qs).change, 5);

    run(store.pullDocument(state()));
    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::ElementsAre(105));
    EXPECT_EQ(state().data().account(u"A"_qs)->balance, 105);
}

// The server has already stored 120 when the connection drops, but the client sees only an error.
// The balance it asked for is kept with the change, and the next adjustment finds the server at
// exactly 120 and treats the change as done. Adding the 20 again would give 140.
TEST_F(FinanceStoreTest, AWriteAppliedWithoutAnAnswerIsNotAppliedAgain)
{
    // Drops as many answers as the client makes attempts for one request, so that its automatic
    // retries cannot hide the loss.
    app.server.dropNext(devserver::clientAttemptsPerRequest, u"/api/finance/accounts/A"_qs,
                        devserver::DropMoment::AfterApplying);
    run(store.applyBalanceDelta({{u"A"_qs, 20}}));
    ASSERT_TRUE(store.errorMessage());
    EXPECT_EQ(store.pendingBalanceChanges().value(u"A"_qs).askedBalance, 120);
    app.server.clearRequests();

    run(store.applyBalanceDelta({{u"B"_qs, 1}}));

    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::IsEmpty());
    EXPECT_EQ(serverBalance(u"A"_qs), 120);
    EXPECT_EQ(serverBalance(u"B"_qs), 51);
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
}

// The counterpart of the case above: the server still holds 100, not the 120 that was asked for,
// so the change is still due and is written by the next pull.
TEST_F(FinanceStoreTest, AWriteDroppedBeforeItWasAppliedIsWrittenAgain)
{
    app.server.dropNext(devserver::clientAttemptsPerRequest, u"/api/finance/accounts/A"_qs);
    run(store.applyBalanceDelta({{u"A"_qs, 20}}));
    run(store.pullDocument(state()));
    EXPECT_EQ(serverBalance(u"A"_qs), 120);
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
}

// The second adjustment starts while the first still waits for the account list. If both worked
// from the balance of 100, the later write would win and A would end at 110 or 97; run one after
// the other they give 100 + 10 - 3 = 107.
TEST_F(FinanceStoreTest, OverlappingAdjustmentsOfOneAccountBothCount)
{
    app.server.delayNext(1, 500, u"/api/finance/accounts"_qs);
    QCoro::Task<> first = store.applyBalanceDelta({{u"A"_qs, 10}});
    QCoro::Task<> second = store.applyBalanceDelta({{u"A"_qs, -3}, {u"B"_qs, 4}});
    run(std::move(first));
    run(std::move(second));
    EXPECT_EQ(serverBalance(u"A"_qs), 107);
    EXPECT_EQ(serverBalance(u"B"_qs), 54);
}

// Account edits take their turn with adjustments. The first PUT must be the adjustment's, with the
// balance alone, and the rename that follows must not bring the old balance of 100 back.
TEST_F(FinanceStoreTest, AnAccountEditWaitsForTheRunningAdjustment)
{
    app.server.delayNext(1, 500, u"/api/finance/accounts"_qs);
    QCoro::Task<> adjustment = store.applyBalanceDelta({{u"A"_qs, 10}});
    QCoro::Task<> edit = store.updateAccount(state(), u"A"_qs, {{u"name"_qs, JSONValue(u"零钱"_qs)}});
    run(std::move(adjustment));
    run(std::move(edit));
    QStringList accountWrites;
    for (const QString &path : paths()) {
        if (path.startsWith(u"PUT /api/finance/accounts/A"))
            accountWrites.append(path);
    }
    ASSERT_EQ(accountWrites.size(), 2);
    EXPECT_EQ(jsonObject(requests("PUT", u"/api/finance/accounts/A"_qs).first().body),
              QJsonObject({{u"balance"_qs, 110}}));
    EXPECT_EQ(serverBalance(u"A"_qs), 110);
}

// Builds an expense, so booking it lowers the account by the amount; the fixed date keeps the
// tests independent of the current day.
FinanceTxSave spending(double amount, const QString &account)
{
    FinanceTxSave save;
    save.date = u"2026-12-10"_qs;
    save.amount = amount;
    save.type = u"expense"_qs;
    save.accountId = account;
    return save;
}

// The password was changed on the server while the app was signed in: a task's completion and a booking
// are refused, kept and queued; after the sign-in with the new password both reach the server and the
// account moves once.
TEST_F(FinanceStoreTest, WritesRefusedWithAChangedPasswordReachTheServerAfterTheNextSignIn)
{
    // A copy, because the shared document is constant and other tests need it without the task.
    QByteArray document = serverDocument;
    document.replace(R"("tasks": [])", R"("tasks": [{"id": "t1", "title": "对账"}])");
    app.server.setDocument(document);
    ASSERT_TRUE(QCoro::waitFor(state().login(TestApp::password)));
    processEvents();
    // Only the server's password changes here. The app keeps using the old one, so the requests
    // from now on are refused with a 401.
    app.server.setPassword(u"新的密码"_qs);

    QCoro::waitFor(state().repository().toggleTaskCompleted(u"t1"_qs));
    state().publishRepositoryDocument();
    run(saveTransaction(spending(77.7, u"A"_qs), &state(), &store));
    // The app signs out on its own some time after the refusal, not within the calls above, so the
    // test has to wait for it.
    ASSERT_TRUE(waitUntil([&] { return !state().isAuthenticated(); }));
    EXPECT_EQ(state().loginError(), u"密码已失效，请重新登录"_qs);
    // Signing out must not undo the completion that was made locally but not yet accepted.
    EXPECT_TRUE(state().data().tasks.first().completedAt);

    app.server.clearRequests();
    ASSERT_TRUE(QCoro::waitFor(state().login(u"新的密码"_qs)));
    // A finished login does not mean that the waiting changes are written. They follow by
    // themselves, with no pull asked for here.
    ASSERT_TRUE(waitUntil([&] { return store.pendingBalanceChanges().isEmpty(); }));
    // 100 - 77.7 is not exact in binary floating point, hence the tolerance. Moving the account
    // twice would give -55.4.
    EXPECT_NEAR(serverBalance(u"A"_qs), 22.3, 1e-9);
    EXPECT_EQ(balanceWrites(u"A"_qs).size(), 1);
    const QJsonObject held = jsonObject(app.server.document());
    EXPECT_TRUE(held[u"tasks"_qs][0][u"completedAt"_qs].isString());
    ASSERT_EQ(held[u"transactions"_qs].toArray().size(), 1);
    EXPECT_EQ(held[u"transactions"_qs][0][u"amount"_qs].toDouble(), 77.7);
    // The app state receives the new balance only with a later pull, so it may trail behind the
    // server for a moment.
    ASSERT_TRUE(waitUntil([&] { return std::abs(state().data().account(u"A"_qs)->balance - 22.3) < 1e-9; }));
    EXPECT_TRUE(state().data().tasks.first().completedAt);
}

// A booking the server turned down for good will never stand: its account does not move either.
TEST_F(FinanceStoreTest, ABookingTheServerRefusedForGoodMovesNoBalance)
{
    // A 422 is final, unlike the 401 of the previous test, so the booking is not queued and its
    // balance change must not be left pending either.
    app.server.failNext(1, 422, R"({"error": "日期无效"})", u"/api/finance/transactions"_qs);
    app.server.clearRequests();
    run(saveTransaction(spending(30, u"A"_qs), &state(), &store));
    EXPECT_THAT(balanceWrites(u"A"_qs), ::testing::IsEmpty());
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
    EXPECT_EQ(serverBalance(u"A"_qs), 100);
}

// Offline, a booking of 50 and then a balance typed for its account: the typed balance is absolute, so
// the booking's waiting change is not added on top of it once the server is back.
TEST_F(FinanceStoreTest, ATypedBalanceAfterAnOfflineBookingEndsAsTyped)
{
    app.server.stop();
    run(saveTransaction(spending(50, u"A"_qs), &state(), &store));
    // Makes sure that a change is really waiting; without it the rest would pass even if the edit
    // cleared nothing.
    ASSERT_EQ(store.pendingBalanceChanges().value(u"A"_qs).change, -50);
    run(store.updateAccount(state(), u"A"_qs, {{u"balance"_qs, JSONValue(2000.0)}}));

    ASSERT_TRUE(app.server.restart());
    run(store.pullDocument(state()));
    // A waiting change that outlived the edit would end at 2000 - 50 = 1950.
    EXPECT_EQ(serverBalance(u"A"_qs), 2000);
    EXPECT_EQ(state().data().account(u"A"_qs)->balance, 2000);
    EXPECT_TRUE(store.pendingBalanceChanges().isEmpty());
    // Only the balance change is given up; the booking itself still reaches the server.
    EXPECT_EQ(jsonObject(app.server.document())[u"transactions"_qs].toArray().size(), 1);
}

} // namespace
