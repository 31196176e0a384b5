/*
 * Registers the /api/finance routes for loans, planned items, recurring bills, templates and goals
 * on the Router. Each handler opens a Collection over the Store by name, so the handlers share no
 * state except what the Store holds. Plain create, update and delete work goes through the helpers
 * of RecordRoutes, which a schema function steers and, where given, a completion that adds derived
 * fields. Paying a loan, realising a planned item and using a template have handlers of their own:
 * they check the request first, change a copy of the record and then write it back with replace.
 */
#include "Router.h"
#include "Store.h"
#include "SyncedDocument.h"
#include "routes/Collection.h"
#include "routes/RecordRoutes.h"
#include "routes/RouteValues.h"
#include "routes/Routes.h"

#include <algorithm>
#include <cmath>

namespace lumora::devserver {

namespace {

// The ledger's records kept apart from the synced document, in the server's camelCase with text ids.
const QString loansName = u"finance.loans"_qs;
// A payment points to its loan through loanId and is stored apart from it, so deleting a loan has
// to clear its payments in a separate step.
const QString paymentsName = u"finance.loanPayments"_qs;
const QString plannedName = u"finance.planned"_qs;
const QString recurringName = u"finance.recurring"_qs;
const QString templatesName = u"finance.templates"_qs;
const QString goalsName = u"finance.goals"_qs;

// The schemas are functions rather than constants because todayKey() must be evaluated per
// request; a table built once at startup would keep giving the start day as the default on a
// server left running overnight. remainingAmount and interestRateMonthly have no default here
// since completeLoan fills them in.
RecordSchema loanSchema()
{
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"type"_qs, FieldKind::Text, u"other"_qs},
        {u"icon"_qs, FieldKind::OptionalText},
        {u"totalAmount"_qs, FieldKind::Number, 0},
        {u"remainingAmount"_qs, FieldKind::Number},
        {u"monthlyPayment"_qs, FieldKind::Number, 0},
        {u"interestRate"_qs, FieldKind::Number, 0},
        {u"interestRateMonthly"_qs, FieldKind::Number},
        {u"repaymentType"_qs, FieldKind::Text, u"equal-payment"_qs},
        {u"startDate"_qs, FieldKind::Day, todayKey()},
        {u"totalMonths"_qs, FieldKind::Integer, 0},
        {u"paidMonths"_qs, FieldKind::Integer, 0},
        {u"accountId"_qs, FieldKind::OptionalText},
        {u"note"_qs, FieldKind::OptionalText},
    };
}

// A new item starts as "pending" unless the body says otherwise, and realizePlanned later moves it
// to "realized".
RecordSchema plannedSchema()
{
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"type"_qs, FieldKind::Text, u"expense"_qs},
        {u"amount"_qs, FieldKind::Number, 0},
        {u"expectedDate"_qs, FieldKind::Day, todayKey()},
        {u"categoryId"_qs, FieldKind::OptionalText},
        {u"accountId"_qs, FieldKind::OptionalText},
        {u"note"_qs, FieldKind::OptionalText},
        {u"status"_qs, FieldKind::Text, u"pending"_qs}, // "realized" once booked
    };
}

// The routes here store and return the schedule fields (frequency, dayOfMonth, active) without
// acting on them.
RecordSchema recurringSchema()
{
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"type"_qs, FieldKind::Text, u"expense"_qs},
        {u"amount"_qs, FieldKind::Number, 0},
        {u"categoryId"_qs, FieldKind::OptionalText},
        {u"accountId"_qs, FieldKind::OptionalText},
        {u"note"_qs, FieldKind::OptionalText},
        {u"icon"_qs, FieldKind::OptionalText},
        {u"color"_qs, FieldKind::OptionalText},
        {u"frequency"_qs, FieldKind::Text, u"monthly"_qs},
        {u"dayOfMonth"_qs, FieldKind::Integer, 1},
        {u"startDate"_qs, FieldKind::Day, todayKey()},
        // A run of the bill on the device books its transaction and then reports the day here.
        {u"lastRun"_qs, FieldKind::Day},
        {u"active"_qs, FieldKind::Flag, true},
    };
}

// useCount and lastUsed also live on a template record but are not listed as fields, because the
// server keeps them itself: the count is set to 0 on creation and useTemplate updates both.
RecordSchema templateSchema()
{
    // clang-format off
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"icon"_qs, FieldKind::OptionalText},
        {u"type"_qs, FieldKind::Text, u"expense"_qs},
        {u"amount"_qs, FieldKind::Number, 0},
        {u"categoryId"_qs, FieldKind::OptionalText},
        {u"accountId"_qs, FieldKind::OptionalText},
        {u"note"_qs, FieldKind::OptionalText},
    };
    // clang-format on
}

// A completion that gives a new record its id and creation time.
RecordCompletion newRecord(const QString &idPrefix, RecordCompletion more = {})
{
    // The prefix and the further completion are captured by value, so the returned function does
    // not depend on the caller's variables. The id and time are inserted first, so the further
    // completion can already see them; the text it returns is the refusal, and an empty one means
    // the record is accepted.
    return [idPrefix, more = std::move(more)](QJsonObject &record) {
        record.insert(u"id"_qs, newRecordId(idPrefix));
        record.insert(u"createdAt"_qs, nowTimestamp());
        return more ? more(record) : QString();
    };
}

// A loan keeps the monthly rate beside the yearly one and starts with everything still owed.
QString completeLoan(QJsonObject &loan)
{
    // Runs on updates as well as on creation. An amount already present is left alone, so a later
    // change of totalAmount does not undo the payments made so far.
    if (!loan.contains(u"remainingAmount"))
        loan.insert(u"remainingAmount"_qs, loan.value(u"totalAmount").toDouble());
    // Written unconditionally, so a monthly rate sent by the client is replaced and the two rates
    // cannot drift apart: a yearly 6 gives 0.5.
    loan.insert(u"interestRateMonthly"_qs, loan.value(u"interestRate").toDouble() / 12);
    return {};
}

// Rounds to two decimals, so 10.126 becomes 10.13. payLoan uses it to keep fractions of a cent
// from piling up over many payments.
double roundToCents(double amount)
{
    return std::round(amount * 100) / 100;
}

// The day a booking names under "date", today when it names none; nothing for a text that is no day.
std::optional<QString> bookingDay(const QJsonObject &body)
{
    // toString falls back to today for a value that is not a string, so a null or a number under
    // "date" counts as no date.
    const QString date = body.value(u"date").toString(todayKey());
    return isDayKey(date) ? std::optional(date) : std::nullopt;
}

// One monthly payment: the month's interest on what is still owed is paid first, the rest repays
// principal, and the loan counts one more month paid.
Response payLoan(const RouteRequest &request, Store &store)
{
    // The loan found is a copy, and all refusals come before the first write, so a rejected
    // payment leaves both the loan and the payment list as they were.
    Collection loans(store, loansName);
    const QJsonValue id(request.param(u"id"_qs));
    std::optional<QJsonObject> loan = loans.find(id);
    if (!loan)
        return notFound(u"贷款"_qs, id);
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    const QJsonValue amountValue = body->value(u"amount");
    // A missing amount is undefined and so fails isDouble; unlike in useTemplate, the amount is
    // required here.
    if (!amountValue.isDouble() || amountValue.toDouble() <= 0)
        return Response::error(400, u"“amount”必须是大于 0 的数字"_qs);
    const std::optional<QString> date = bookingDay(*body);
    if (!date)
        return Response::error(400, u"“date”必须是 yyyy-MM-dd 格式的日期"_qs);

    const double amount = amountValue.toDouble();
    const double remaining = loan->value(u"remainingAmount").toDouble();
    // The rate is a yearly percentage, hence the division by 100 and by 12. With 12000 owed at 6
    // percent the interest is 60, so paying 1000 repays 940 and leaves 11060. The minimum covers a
    // payment below the interest: paying 40 gives interest 40 and principal 0, and the unpaid 20
    // is not added to the debt.
    const double interest =
        std::min(amount, roundToCents(remaining * loan->value(u"interestRate").toDouble() / 100 / 12));
    const double principal = roundToCents(amount - interest);
    // Half a cent of slack lets a final payment through when the stored remainder has a fraction
    // of a cent or a floating point error. With 100 owed at 6 percent, 100.50 settles the loan and
    // 101 is refused.
    if (principal > remaining + 0.005)
        return Response::error(400, u"还款金额超过剩余本金与本月利息"_qs);
    const qint64 totalMonths = loan->value(u"totalMonths").toInteger();
    const qint64 paidMonths = loan->value(u"paidMonths").toInteger() + 1;
    // The slack above can take the difference just below zero, so the result is held at 0.
    loan->insert(u"remainingAmount"_qs, std::max(0.0, roundToCents(remaining - principal)));
    // A totalMonths of 0 means no term is known and the count runs on freely. Otherwise it stops
    // at the term: a payment on a loan with 12 of 12 months paid leaves it at 12.
    loan->insert(u"paidMonths"_qs, totalMonths > 0 ? std::min(paidMonths, totalMonths) : paidMonths);
    loans.replace(*loan);

    // The split is stored with the payment because it can't be worked out again later, once the
    // remaining amount or the rate has changed.
    const QJsonObject payment{
        {u"id"_qs, newRecordId(u"pay"_qs)},
        {u"loanId"_qs, id},
        {u"date"_qs, *date},
        {u"amount"_qs, amount},
        {u"principal"_qs, principal},
        {u"interest"_qs, interest},
        {u"createdAt"_qs, nowTimestamp()},
    };
    Collection(store, paymentsName).append(payment);
    return Response::json(payment, 201);
}

// Marks a planned item as realized. The request body is not read, and a second call for an item
// already realized answers 409 instead of repeating the change.
Response realizePlanned(const RouteRequest &request, Store &store)
{
    Collection planned(store, plannedName);
    const QJsonValue id(request.param(u"id"_qs));
    std::optional<QJsonObject> item = planned.find(id);
    if (!item)
        return notFound(u"资金计划"_qs, id);
    if (item->value(u"status").toString() == u"realized")
        return Response::error(409, u"该资金计划已实现"_qs);
    // The device moves the account's balance itself, so realising writes no transaction.
    item->insert(u"status"_qs, u"realized"_qs);
    planned.replace(*item);
    return Response::json(*item);
}

// Books the template as a transaction of the synced document and counts the use. The balance is the
// device's to move, as for every booking.
Response useTemplate(const RouteRequest &request, Store &store)
{
    Collection templates(store, templatesName);
    const QJsonValue id(request.param(u"id"_qs));
    std::optional<QJsonObject> financeTemplate = templates.find(id);
    if (!financeTemplate)
        return notFound(u"模板"_qs, id);
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    const std::optional<QString> date = bookingDay(*body);
    if (!date)
        return Response::error(400, u"“date”必须是 yyyy-MM-dd 格式的日期"_qs);
    const QJsonValue amount = body->value(u"amount");
    // The amount may be left out, in which case the template's own is used. An explicit null is
    // not undefined and is refused like any other value that is no number.
    if (!amount.isUndefined() && !amount.isDouble())
        return Response::error(400, u"“amount”必须是数字"_qs);

    // The amount is stored without its sign, so -25 is booked as 25, and the type comes from the
    // template alone.
    QJsonObject transaction{
        {u"id"_qs, newRecordId(u"tx"_qs)},
        {u"date"_qs, *date},
        {u"amount"_qs, std::abs(amount.isDouble() ? amount.toDouble() : financeTemplate->value(u"amount").toDouble())},
        {u"type"_qs, financeTemplate->value(u"type")},
        {u"createdAt"_qs, nowTimestamp()},
    };
    // An account in the body wins over the template's. An empty string in the body also counts,
    // and leaves the transaction without an accountId.
    const QString accountId = body->value(u"accountId").toString(financeTemplate->value(u"accountId").toString());
    if (!accountId.isEmpty())
        transaction.insert(u"accountId"_qs, accountId);
    if (const QJsonValue categoryId = financeTemplate->value(u"categoryId"); categoryId.isString())
        transaction.insert(u"categoryId"_qs, categoryId);
    // The template's name stands in only when its note is not a string; an empty note stays empty.
    transaction.insert(u"note"_qs,
                       financeTemplate->value(u"note").toString(financeTemplate->value(u"name").toString()));
    Collection transactions(store, u"transactions"_qs);
    // The list is read, changed and written back whole because the new transaction goes to the
    // front, while append is what the payments use.
    QJsonArray booked = transactions.records();
    booked.prepend(transaction);
    transactions.setRecords(booked);

    // A missing count reads as 0, so the first use gives 1.
    financeTemplate->insert(u"useCount"_qs, financeTemplate->value(u"useCount").toInteger() + 1);
    financeTemplate->insert(u"lastUsed"_qs, nowTimestamp());
    templates.replace(*financeTemplate);
    return Response::json(transaction, 201);
}

// The list, creation, change and deletion of one kind of ledger record.
void addLedgerRecordRoutes(Router &router, const QString &path, const QString &collection, RecordSchema (*schema)(),
                           const QString &idPrefix, const QString &what, RecordCompletion completeNew = {})
{
    // The handlers run long after this function has returned, so they capture the strings by
    // value; the schema is captured as a function pointer and called anew for each request.
    router.add("GET", path, [collection](const RouteRequest &, Store &store) {
        return Response::json(Collection(store, collection).records());
    });
    router.add("POST", path, [=](const RouteRequest &request, Store &store) {
        Collection records(store, collection);
        return createRecord(request, records, schema(), newRecord(idPrefix, completeNew));
    });
    // completeNew is not passed on here: it belongs to creation, and running it on an update
    // would, for a template, set the use count back to 0.
    router.add("PUT", path + u"/:id", [=](const RouteRequest &request, Store &store) {
        Collection records(store, collection);
        return updateRecord(request, records, schema(), QJsonValue(request.param(u"id"_qs)), what);
    });
    router.add("DELETE", path + u"/:id", [=](const RouteRequest &request, Store &store) {
        Collection records(store, collection);
        return deleteRecord(records, QJsonValue(request.param(u"id"_qs)), what);
    });
}

} // namespace

// Loans are registered by hand rather than through addLedgerRecordRoutes because their list also
// carries the payments, their updates must recompute the monthly rate, and their deletion reaches
// into a second collection.
void addLedgerRoutes(Router &router)
{
    router.add("GET", u"/api/finance/loans"_qs, [](const RouteRequest &, Store &store) {
        return Response::json(QJsonObject{{u"loans"_qs, Collection(store, loansName).records()},
                                          {u"loanPayments"_qs, Collection(store, paymentsName).records()}});
    });
    router.add("POST", u"/api/finance/loans"_qs, [](const RouteRequest &request, Store &store) {
        Collection loans(store, loansName);
        return createRecord(request, loans, loanSchema(), newRecord(u"loan"_qs, completeLoan));
    });
    router.add("PUT", u"/api/finance/loans/:id"_qs, [](const RouteRequest &request, Store &store) {
        Collection loans(store, loansName);
        return updateRecord(request, loans, loanSchema(), QJsonValue(request.param(u"id"_qs)), u"贷款"_qs,
                            completeLoan);
    });
    router.add("DELETE", u"/api/finance/loans/:id"_qs, [](const RouteRequest &request, Store &store) {
        Collection loans(store, loansName);
        const QJsonValue id(request.param(u"id"_qs));
        Response answer = deleteRecord(loans, id, u"贷款"_qs);
        // 204 is the status deleteRecord gives on success. Payments are removed only then, so a
        // 404 for an unknown loan changes nothing.
        if (answer.status == 204)
            Collection(store, paymentsName).removeIf([&id](const QJsonObject &payment) {
                return sameId(payment.value(u"loanId"), id);
            });
        return answer;
    });
    router.add("POST", u"/api/finance/loans/:id/pay"_qs, payLoan);

    addLedgerRecordRoutes(router, u"/api/finance/planned"_qs, plannedName, plannedSchema, u"plan"_qs, u"资金计划"_qs);
    router.add("POST", u"/api/finance/planned/:id/realize"_qs, realizePlanned);

    addLedgerRecordRoutes(router, u"/api/finance/recurring"_qs, recurringName, recurringSchema, u"rec"_qs,
                          u"周期账单"_qs);

    // lastUsed is not set here, so it is absent until the template is first used.
    addLedgerRecordRoutes(router, u"/api/finance/templates"_qs, templatesName, templateSchema, u"tpl"_qs, u"模板"_qs,
                          [](QJsonObject &financeTemplate) {
                              financeTemplate.insert(u"useCount"_qs, 0);
                              return QString();
                          });
    router.add("POST", u"/api/finance/templates/:id/use"_qs, useTemplate);

    // Goals are only read: the app has no screen that writes them.
    router.add("GET", u"/api/finance/goals"_qs, [](const RouteRequest &, Store &store) {
        return Response::json(Collection(store, goalsName).records());
    });
}

} // namespace lumora::devserver
