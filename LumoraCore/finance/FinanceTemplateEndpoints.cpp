/*
 * Sends the requests that list, create, change, delete and book ledger templates. The create and
 * use structs first turn themselves into a map of keys, which is encoded as the request body; a
 * patch is encoded just as the caller built it. Absent optional values are left out of the maps
 * instead of being sent as empty ones.
 */
#include "finance/FinanceTemplateEndpoints.h"

#include "api/CreateOnce.h"
#include "api/RequestBody.h"

namespace lumora {

namespace {

const QString templatesPath = u"/api/finance/templates"_qs;

QString templatePath(const QString &id)
{
    return templatesPath + u'/' + APIClient::pathSegment(id);
}

} // namespace

QVariantMap FinanceTemplateCreate::body() const
{
    QVariantMap body{{u"name"_qs, name}, {u"type"_qs, type}, {u"amount"_qs, amount}};
    insertIfPresent(body, u"icon"_qs, icon);
    insertIfPresent(body, u"categoryId"_qs, categoryId);
    insertIfPresent(body, u"accountId"_qs, accountId);
    insertIfPresent(body, u"note"_qs, note);
    return body;
}

// Name and type must match exactly, while the amount goes through sameAmount() and each optional
// field through holdsSent(), which is given the value that was sent.
bool FinanceTemplateCreate::makes(const FinanceTemplate &financeTemplate) const
{
    return financeTemplate.name == name && financeTemplate.type == type && sameAmount(financeTemplate.amount, amount) &&
           holdsSent(financeTemplate.icon, icon) && holdsSent(financeTemplate.categoryId, categoryId) &&
           holdsSent(financeTemplate.accountId, accountId) && holdsSent(financeTemplate.note, note);
}

// Overriding just the amount with 12.5 gives a map with the single key "amount".
QVariantMap FinanceTemplateUse::body() const
{
    QVariantMap body;
    insertIfPresent(body, u"date"_qs, date);
    insertIfPresent(body, u"accountId"_qs, accountId);
    insertIfPresent(body, u"amount"_qs, amount);
    return body;
}

QCoro::Task<QList<FinanceTemplate>> financeTemplates(APIClient &api)
{
    co_return co_await api.get<QList<FinanceTemplate>>(templatesPath, {}, DecoderStyle::Plain);
}

// The struct is taken by value, as are the ids below, so the coroutine owns its copy while
// suspended.
QCoro::Task<bool> createFinanceTemplate(APIClient &api, FinanceTemplateCreate financeTemplate)
{
    co_return co_await api.requestVoid(HTTPMethod::Post, templatesPath, encodedBody(financeTemplate.body()));
}

QCoro::Task<bool> updateFinanceTemplate(APIClient &api, QString id, QVariantMap patch)
{
    co_return co_await api.requestVoid(HTTPMethod::Put, templatePath(id), encodedBody(patch));
}

QCoro::Task<bool> deleteFinanceTemplate(APIClient &api, QString id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, templatePath(id));
}

QCoro::Task<bool> useFinanceTemplate(APIClient &api, QString id, FinanceTemplateUse use)
{
    co_return co_await api.requestVoid(HTTPMethod::Post, templatePath(id) + u"/use", encodedBody(use.body()));
}

} // namespace lumora
