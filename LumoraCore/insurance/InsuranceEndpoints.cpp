/*
 * Sends the insurance requests for members, insurers, policies and materials, and builds the
 * bodies of new members and policies. The functions are coroutines that take their records, ids
 * and maps by value, so these live in the coroutine's own frame; the client is taken by reference
 * and must outlive every task. The three functions ending in Once wrap the plain create: they give
 * createOnce a key, the records already shown, a way to list the collection again and a test that
 * recognizes the record being created.
 */
#include "insurance/InsuranceEndpoints.h"

#include "api/RequestBody.h"

namespace lumora {

namespace {

// These paths are both request addresses and part of the keys for createOnce, so equal bodies for
// two collections are still keyed with different paths.
const QString membersPath = u"/api/insurance/members"_qs;
const QString policiesPath = u"/api/insurance/policies"_qs;
const QString materialsPath = u"/api/insurance/materials"_qs;

// Only the id goes through pathSegment; the collection is joined as it stands, because its slashes
// separate segments.
QString itemPath(const QString &collection, const QString &id)
{
    return collection + u'/' + APIClient::pathSegment(id);
}

// Reduces a listed record to an object with nothing but its "id". Callers of the Once functions
// should therefore rely on no other entry of the answer.
template <typename Record> JSONValue::Object idAnswer(const Record &record)
{
    return {{u"id"_qs, JSONValue(record.id)}};
}

// Reads the raw answer into typed records, which the match in createInsuranceMaterialOnce needs.
// No status is named, so the call does not narrow the list to one.
QCoro::Task<QList<InsuranceMaterial>> materials(APIClient &api)
{
    const JSONValue::Array answer = co_await insuranceMaterials(api);
    QList<InsuranceMaterial> read;
    for (const JSONValue &element : answer)
        read.append(InsuranceMaterial::fromJson(element));
    co_return read;
}

} // namespace

// The birth date goes out under a snake_case key, unlike the camelCase keys of a policy's body.
QVariantMap InsuranceMemberCreate::body() const
{
    QVariantMap body{{u"name"_qs, name}, {u"relation"_qs, relation}};
    insertIfPresent(body, u"birth_date"_qs, birthDate);
    insertIfPresent(body, u"gender"_qs, gender);
    insertIfPresent(body, u"notes"_qs, notes);
    return body;
}

// Compares every field that body() can send. A field added there belongs here too, or two members
// differing only in it would count as the same.
bool InsuranceMemberCreate::makes(const InsuranceMember &member) const
{
    return member.name == name && member.relation == relation && holdsSent(member.birthDate, birthDate) &&
           holdsSent(member.gender, gender) && holdsSent(member.notes, notes);
}

// The entries listed at once are sent for every policy; the optional ones go through
// insertIfPresent.
QVariantMap InsurancePolicyCreate::body() const
{
    QVariantMap body{
        {u"memberId"_qs, memberId},
        {u"policyType"_qs, policyType},
        {u"currency"_qs, currency},
        {u"status"_qs, status},
        {u"renewalReminderEnabled"_qs, renewalReminderEnabled},
        {u"reminderDaysBefore"_qs, reminderDaysBefore},
        {u"source"_qs, source},
    };
    insertIfPresent(body, u"insurerId"_qs, insurerId);
    insertIfPresent(body, u"policyNumber"_qs, policyNumber);
    insertIfPresent(body, u"productName"_qs, productName);
    insertIfPresent(body, u"policyholder"_qs, policyholder);
    insertIfPresent(body, u"insuredPerson"_qs, insuredPerson);
    insertIfPresent(body, u"beneficiary"_qs, beneficiary);
    insertIfPresent(body, u"effectiveDate"_qs, effectiveDate);
    insertIfPresent(body, u"expiryDate"_qs, expiryDate);
    insertIfPresent(body, u"nextRenewalDate"_qs, nextRenewalDate);
    insertIfPresent(body, u"paymentFrequency"_qs, paymentFrequency);
    insertIfPresent(body, u"sumInsured"_qs, sumInsured);
    insertIfPresent(body, u"annualPremium"_qs, annualPremium);
    insertIfPresent(body, u"totalPremium"_qs, totalPremium);
    insertIfPresent(body, u"notes"_qs, notes);
    return body;
}

// Compares only part of what body() sends. A difference in currency, status, policyholder,
// beneficiary, payment frequency or total premium alone does not keep a listed policy from
// matching.
bool InsurancePolicyCreate::makes(const InsurancePolicy &policy) const
{
    return policy.memberId == memberId && policy.policyType == policyType && holdsSent(policy.insurerId, insurerId) &&
           holdsSent(policy.policyNumber, policyNumber) && holdsSent(policy.productName, productName) &&
           holdsSent(policy.effectiveDate, effectiveDate) && holdsSent(policy.expiryDate, expiryDate) &&
           holdsSent(policy.sumInsured, sumInsured) && holdsSent(policy.annualPremium, annualPremium) &&
           holdsSent(policy.notes, notes);
}

QCoro::Task<QList<InsuranceMember>> insuranceMembers(APIClient &api)
{
    co_return co_await api.get<QList<InsuranceMember>>(membersPath, {}, DecoderStyle::SnakeCase);
}

QCoro::Task<JSONValue::Object> createInsuranceMember(APIClient &api, InsuranceMemberCreate member)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Post, membersPath, member.body());
}

QCoro::Task<bool> updateInsuranceMember(APIClient &api, QString id, QVariantMap patch)
{
    co_return co_await api.requestVoid(HTTPMethod::Put, itemPath(membersPath, id), encodedBody(patch));
}

QCoro::Task<bool> deleteInsuranceMember(APIClient &api, QString id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, itemPath(membersPath, id));
}

QCoro::Task<QList<Insurer>> insurers(APIClient &api)
{
    co_return co_await api.get<QList<Insurer>>(u"/api/insurance/insurers"_qs, {}, DecoderStyle::SnakeCase);
}

// The text travels as a query value, not as part of the path, and is sent even when empty.
QCoro::Task<QList<Insurer>> searchInsurers(APIClient &api, QString text)
{
    const APIClient::Query query{{u"q"_qs, text}};
    co_return co_await api.get<QList<Insurer>>(u"/api/insurance/insurers/search"_qs, query, DecoderStyle::SnakeCase);
}

// Each filter that is set adds one parameter. A set but empty text is still added, so leave the
// optional unset to ask without that filter.
QCoro::Task<QList<InsurancePolicy>> insurancePolicies(APIClient &api, InsurancePolicyFilter filter)
{
    APIClient::Query query;
    if (filter.memberId)
        query.insert(u"memberId"_qs, *filter.memberId);
    if (filter.type)
        query.insert(u"type"_qs, *filter.type);
    if (filter.status)
        query.insert(u"status"_qs, *filter.status);
    co_return co_await api.get<QList<InsurancePolicy>>(policiesPath, query, DecoderStyle::SnakeCase);
}

QCoro::Task<InsurancePolicy> insurancePolicy(APIClient &api, QString id)
{
    co_return co_await api.get<InsurancePolicy>(itemPath(policiesPath, id), {}, DecoderStyle::SnakeCase);
}

// The fixed word "overview" stands where an id otherwise would, so it is joined without itemPath.
QCoro::Task<InsuranceOverview> insuranceOverview(APIClient &api)
{
    co_return co_await api.get<InsuranceOverview>(policiesPath + u"/overview", {}, DecoderStyle::SnakeCase);
}

QCoro::Task<JSONValue::Object> createInsurancePolicy(APIClient &api, InsurancePolicyCreate policy)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Post, policiesPath, policy.body());
}

QCoro::Task<bool> updateInsurancePolicy(APIClient &api, QString id, QVariantMap patch)
{
    // A policy update never carries a birth date, in either spelling. The patch is this
    // coroutine's own copy, so the caller's map keeps its entries.
    patch.remove(u"birth_date"_qs);
    patch.remove(u"birthDate"_qs);
    co_return co_await api.requestVoid(HTTPMethod::Put, itemPath(policiesPath, id), encodedBody(patch));
}

QCoro::Task<bool> deleteInsurancePolicy(APIClient &api, QString id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, itemPath(policiesPath, id));
}

// Gives the raw array; materials() above turns it into records.
QCoro::Task<JSONValue::Array> insuranceMaterials(APIClient &api, std::optional<QString> status)
{
    APIClient::Query query;
    if (status)
        query.insert(u"status"_qs, *status);
    co_return co_await api.requestJSONArray(HTTPMethod::Get, materialsPath, std::nullopt, query);
}

// The body is a free map rather than a typed record, and passes through convertibleBody before it
// is sent.
QCoro::Task<JSONValue::Object> createInsuranceMaterial(APIClient &api, QVariantMap body)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Post, materialsPath, convertibleBody(std::move(body)));
}

// Materials are updated with PATCH, members and policies with PUT.
QCoro::Task<bool> updateInsuranceMaterial(APIClient &api, QString id, QVariantMap patch)
{
    co_return co_await api.requestVoid(HTTPMethod::Patch, itemPath(materialsPath, id), encodedBody(patch));
}

QCoro::Task<bool> deleteInsuranceMaterial(APIClient &api, QString id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, itemPath(materialsPath, id));
}

QCoro::Task<JSONValue::Object> insuranceMeta(APIClient &api)
{
    co_return co_await api.requestJSONObject(HTTPMethod::Get, u"/api/insurance/meta"_qs);
}

QCoro::Task<JSONValue::Object> createInsuranceMemberOnce(APIClient &api, OpenCreates open, QList<InsuranceMember> shown,
                                                         InsuranceMemberCreate member)
{
    // A pointer lets the lambdas hold the client by value without copying the client itself.
    APIClient *client = &api;
    // The key covers the path and the whole body, so two creates with the same values share it.
    // The lambdas keep their own copy of `member`, independent of this frame.
    CreateCheck<InsuranceMember> check{createKey(membersPath, member.body()), std::move(shown),
                                       [client] { return insuranceMembers(*client); },
                                       [member](const InsuranceMember &made) { return member.makes(made); }};
    // This lambda is no coroutine: it only starts createInsuranceMember, which takes its own copy
    // of the member. The returned task thus does not depend on the captures staying alive.
    const std::function<QCoro::Task<JSONValue::Object>()> send = [client, member] {
        return createInsuranceMember(*client, member);
    };
    co_return co_await createOnce(std::move(open), std::move(check), send,
                                  std::function<JSONValue::Object(const InsuranceMember &)>(idAnswer<InsuranceMember>));
}

QCoro::Task<JSONValue::Object> createInsurancePolicyOnce(APIClient &api, OpenCreates open, QList<InsurancePolicy> shown,
                                                         InsurancePolicyCreate policy)
{
    APIClient *client = &api;
    // The list is read again without a filter argument, and makes() then picks the match by its
    // own fields, the member's id among them.
    CreateCheck<InsurancePolicy> check{createKey(policiesPath, policy.body()), std::move(shown),
                                       [client] { return insurancePolicies(*client); },
                                       [policy](const InsurancePolicy &made) { return policy.makes(made); }};
    const std::function<QCoro::Task<JSONValue::Object>()> send = [client, policy] {
        return createInsurancePolicy(*client, policy);
    };
    co_return co_await createOnce(std::move(open), std::move(check), send,
                                  std::function<JSONValue::Object(const InsurancePolicy &)>(idAnswer<InsurancePolicy>));
}

QCoro::Task<JSONValue::Object> createInsuranceMaterialOnce(APIClient &api, OpenCreates open,
                                                           QList<InsuranceMaterial> shown, QVariantMap body)
{
    APIClient *client = &api;
    // A free map has no makes(), so the three texts to compare are taken out beforehand. A missing
    // entry reads as "" and then matches only a material whose text is empty as well.
    const QString type = body.value(u"materialType"_qs).toString();
    const QString name = body.value(u"filename"_qs).toString();
    const QString text = body.value(u"rawText"_qs).toString();
    // `body` is copied, not moved, because `send` still needs it. Its other entries count for the
    // key but not for the match.
    CreateCheck<InsuranceMaterial> check{
        createKey(materialsPath, body), std::move(shown), [client] { return materials(*client); },
        [type, name, text](const InsuranceMaterial &made) {
            // All three texts must be equal: the same file name with another raw text is a
            // different material.
            return made.materialType == type && made.fileName == name && made.rawText == text;
        }};
    const std::function<QCoro::Task<JSONValue::Object>()> send = [client, body] {
        return createInsuranceMaterial(*client, body);
    };
    co_return co_await createOnce(
        std::move(open), std::move(check), send,
        std::function<JSONValue::Object(const InsuranceMaterial &)>(idAnswer<InsuranceMaterial>));
}

} // namespace lumora
