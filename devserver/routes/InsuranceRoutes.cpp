/*
 * Requests under /api/insurance are answered from three stored collections (members, policies,
 * materials) and a fixed insurer catalogue, with pictures served under /uploads. Writes pass
 * through a schema and, for members and policies, a check that returns an empty text to accept or
 * the refusal to send. Stored records stay plain: labels, names and previews are joined onto
 * copies by the answer functions when a record is sent. Policies point to members by member_id,
 * which is why deleting a member also clears their policies. The overview handler derives totals,
 * gaps and alerts afresh on each request.
 */
#include "DemoPictures.h"
#include "Router.h"
#include "Store.h"
#include "SyncedDocument.h"
#include "routes/Collection.h"
#include "routes/RecordRoutes.h"
#include "routes/RouteValues.h"
#include "routes/Routes.h"

#include "insurance/InsuranceLabels.h"

#include <QDate>

#include <algorithm>

namespace lumora::devserver {

namespace {

// The family register in the server's snake_case with text ids. Policies keep their beneficiaries as a
// list and answer them both as one text and as the list.
const QString membersName = u"insurance.members"_qs;
// These names are the keys the lists are stored under, so changing one would leave the records
// already stored under the old key unread.
const QString policiesName = u"insurance.policies"_qs;
const QString materialsName = u"insurance.materials"_qs;

// The policy types every member should hold; life cover only for those who earn the family's living.
const QStringList essentialTypes{u"critical_illness"_qs, u"medical"_qs, u"accident"_qs, u"life"_qs};
// Both ends count: a renewal due today (0 days) and one due in exactly 30 days each raise an
// alert, one in 31 days does not.
const int renewalWindowDays = 30;

// The fields point to UTF-16 literals, which last as long as the program, so a row can be copied
// freely and owns nothing.
struct CatalogueInsurer {
    const char16_t *id;
    const char16_t *code;
    const char16_t *nameZh;
    const char16_t *nameEn;
    const char16_t *hotline;
    const char16_t *website;
};

// The catalogue of insurers the server offers; it is not editable.
const QList<CatalogueInsurer> &insurerCatalogue()
{
    // Built on the first call and kept until the program ends, which is what lets findInsurer hand
    // out pointers into it.
    static const QList<CatalogueInsurer> all{
        {u"ins_anlan", u"ANLAN", u"安澜人寿", u"Anlan Life", u"400-810-5511", u"https://anlan-life.example"},
        {u"ins_ruifeng", u"RUIFENG", u"瑞丰财产保险", u"Ruifeng Property & Casualty", u"400-820-6622",
         u"https://ruifeng-pc.example"},
        {u"ins_hengxin", u"HENGXIN", u"恒信人寿", u"Hengxin Life", u"400-830-7733", u"https://hengxin-life.example"},
        {u"ins_huasheng", u"HUASHENG", u"华盛健康保险", u"Huasheng Health", u"400-840-8844",
         u"https://huasheng-health.example"},
        {u"ins_changqing", u"CHANGQING", u"长青养老保险", u"Changqing Pension", u"400-850-9955",
         u"https://changqing-pension.example"},
        {u"ins_mingde", u"MINGDE", u"明德互助保险", u"Mingde Mutual", u"400-860-1066",
         u"https://mingde-mutual.example"},
    };
    return all;
}

// QString::fromUtf16 gets no length here, so it reads up to the terminating zero; every field of a
// catalogue row must therefore be a terminated string and not null.
QJsonObject insurerAnswer(const CatalogueInsurer &insurer)
{
    return {
        {u"id"_qs, QString::fromUtf16(insurer.id)},           {u"code"_qs, QString::fromUtf16(insurer.code)},
        {u"name_zh"_qs, QString::fromUtf16(insurer.nameZh)},  {u"name_en"_qs, QString::fromUtf16(insurer.nameEn)},
        {u"hotline"_qs, QString::fromUtf16(insurer.hotline)}, {u"website"_qs, QString::fromUtf16(insurer.website)},
    };
}

// The pointer refers to the static catalogue and must not be deleted. An unknown id gives null,
// and so does an empty text, so callers can pass a missing insurer_id read as text.
const CatalogueInsurer *findInsurer(const QString &id)
{
    const QList<CatalogueInsurer> &all = insurerCatalogue();
    const auto found = std::find_if(all.begin(), all.end(), [&id](const CatalogueInsurer &i) { return id == i.id; });
    return found == all.end() ? nullptr : &*found;
}

// The comparison is exact, letter case included, and an empty text passes only if the table has
// such a row.
bool isListed(const QList<InsuranceLabel> &table, const QString &value)
{
    return std::any_of(table.begin(), table.end(), [&value](const InsuranceLabel &row) { return row.value == value; });
}

bool isPolicyType(const QString &value)
{
    const QList<PolicyTypeMeta> &all = PolicyTypeMeta::all();
    return std::any_of(all.begin(), all.end(), [&value](const PolicyTypeMeta &row) { return row.value == value; });
}

// Tells an absent or null field from a text: only a JSON string gives a value, and an empty string
// still counts as one. The checks and label lookups rely on this to treat "not given" apart from
// "given but unknown".
std::optional<QString> textOf(const QJsonObject &record, QStringView key)
{
    const QJsonValue value = record.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

RecordSchema memberSchema()
{
    return {
        {u"name"_qs, FieldKind::Text, {}, true},
        {u"relation"_qs, FieldKind::Text, u"other"_qs}, // a value of the relation table
        {u"birth_date"_qs, FieldKind::Day},
        {u"gender"_qs, FieldKind::OptionalText},
        {u"notes"_qs, FieldKind::OptionalText},
    };
}

// The parameter is a mutable reference so that the function fits where a RecordCompletion is
// wanted; it changes nothing. A relation that is missing or not a text reads as empty and is
// looked up as such.
QString refusalOfMember(QJsonObject &member)
{
    if (!isListed(RelationMeta::all(), member.value(u"relation").toString()))
        return u"未知的关系：%1"_qs.arg(member.value(u"relation").toString());
    return {};
}

// Works on its own copy, so relation_label reaches the client but is never written to the store.
QJsonObject memberAnswer(QJsonObject member)
{
    member.insert(u"relation_label"_qs, RelationMeta::label(textOf(member, u"relation")));
    return member;
}

// Type, status and payment frequency are plain texts to the schema; policyCheck is what holds them
// to their tables. The beneficiary is stored as a list, and policyAnswer depends on that when it
// builds the joined text.
RecordSchema policySchema()
{
    return {
        {u"member_id"_qs, FieldKind::Text, {}, true},
        {u"insurer_id"_qs, FieldKind::OptionalText},
        {u"policy_number"_qs, FieldKind::OptionalText},
        {u"policy_type"_qs, FieldKind::Text, u"other"_qs},
        {u"product_name"_qs, FieldKind::OptionalText},
        {u"policyholder"_qs, FieldKind::OptionalText},
        {u"insured_person"_qs, FieldKind::OptionalText},
        {u"beneficiary"_qs, FieldKind::TextList},
        {u"effective_date"_qs, FieldKind::Day},
        {u"expiry_date"_qs, FieldKind::Day},
        {u"next_renewal_date"_qs, FieldKind::Day},
        {u"payment_frequency"_qs, FieldKind::OptionalText},
        {u"payment_period_years"_qs, FieldKind::Integer},
        {u"policy_duration_years"_qs, FieldKind::Integer},
        {u"sum_insured"_qs, FieldKind::Number},
        {u"annual_premium"_qs, FieldKind::Number},
        {u"total_premium"_qs, FieldKind::Number},
        {u"currency"_qs, FieldKind::Text, u"CNY"_qs},
        {u"status"_qs, FieldKind::Text, u"active"_qs},
        {u"source"_qs, FieldKind::Text, u"manual"_qs},
        {u"renewal_reminder_enabled"_qs, FieldKind::Flag, true},
        {u"reminder_days_before"_qs, FieldKind::Integer, 30},
        {u"notes"_qs, FieldKind::OptionalText},
        {u"ai_summary"_qs, FieldKind::OptionalText},
    };
}

// A policy belongs to a member of the register, names an insurer of the catalogue (or none) and uses the
// register's vocabulary.
RecordCompletion policyCheck(Store &store)
{
    // The closure holds the store by reference and must not outlive it. The member is looked up
    // when the check runs, not when it is made. Checks run in order and the first failure is
    // returned, so a policy with both an unknown member and an unknown type is refused for the
    // member.
    return [&store](QJsonObject &policy) -> QString {
        if (!Collection(store, membersName).find(policy.value(u"member_id")))
            return u"找不到成员：%1"_qs.arg(policy.value(u"member_id").toString());
        // The insurer is optional: an absent or null id passes, while a text has to be found in
        // the catalogue.
        if (const std::optional<QString> insurer = textOf(policy, u"insurer_id"); insurer && !findInsurer(*insurer))
            return u"找不到保险公司：%1"_qs.arg(*insurer);
        if (!isPolicyType(policy.value(u"policy_type").toString()))
            return u"未知的险种：%1"_qs.arg(policy.value(u"policy_type").toString());
        if (!isListed(PolicyStatusMeta::all(), policy.value(u"status").toString()))
            return u"未知的保单状态：%1"_qs.arg(policy.value(u"status").toString());
        if (const std::optional<QString> frequency = textOf(policy, u"payment_frequency");
            frequency && !isListed(PaymentFrequencyMeta::all(), *frequency))
            return u"未知的缴费方式：%1"_qs.arg(*frequency);
        return {};
    };
}

// A policy as the server answers it: with the member's and the insurer's names and the labels joined in,
// and the stored lists and details also given parsed.
QJsonObject policyAnswer(const QJsonObject &stored, const QHash<QString, QString> &memberNames)
{
    // Values are read from the stored record and written to the copy, because keys such as
    // beneficiary change their form in the copy on the way.
    QJsonObject policy = stored;
    const QJsonArray beneficiaries = stored.value(u"beneficiary").toArray();
    QStringList names;
    for (const QJsonValue &name : beneficiaries)
        names.append(name.toString());
    // Two beneficiaries "A" and "B" become "A、B"; with none the field is null rather than an empty
    // text. The list itself goes out under beneficiary_parsed either way.
    policy.insert(u"beneficiary"_qs, beneficiaries.isEmpty() ? QJsonValue(QJsonValue::Null) : names.join(u"、"));
    policy.insert(u"beneficiary_parsed"_qs, beneficiaries);
    policy.remove(u"coverage_details"_qs);
    // Anything but an object is answered as null, so a reader finds either an object or null under
    // this key. The risk flags below fall back to an empty list instead.
    policy.insert(u"coverage_details_parsed"_qs, stored.value(u"coverage_details").isObject()
                                                     ? stored.value(u"coverage_details")
                                                     : QJsonValue(QJsonValue::Null));
    policy.remove(u"ai_risk_flags"_qs);
    policy.insert(u"ai_risk_flags_parsed"_qs, stored.value(u"ai_risk_flags").toArray());

    // A member id not in the hash gives an empty name rather than dropping the key.
    policy.insert(u"member_name"_qs, memberNames.value(stored.value(u"member_id").toString()));
    // Without a matching insurer both insurer keys are left out of the answer altogether, unlike
    // member_name.
    if (const CatalogueInsurer *insurer = findInsurer(stored.value(u"insurer_id").toString())) {
        policy.insert(u"insurer_name_zh"_qs, QString::fromUtf16(insurer->nameZh));
        policy.insert(u"insurer_hotline"_qs, QString::fromUtf16(insurer->hotline));
    }
    const PolicyTypeMeta &type = PolicyTypeMeta::meta(textOf(stored, u"policy_type"));
    policy.insert(u"type_label"_qs, type.label);
    policy.insert(u"type_color"_qs, type.color);
    policy.insert(u"freq_label"_qs, PaymentFrequencyMeta::label(textOf(stored, u"payment_frequency")));
    policy.insert(u"status_label"_qs, PolicyStatusMeta::label(textOf(stored, u"status")));
    return policy;
}

// Collected once per request, so that joining names onto a list of policies costs one hash lookup
// each instead of a scan of the members. It is a snapshot and does not follow later changes to the
// register.
QHash<QString, QString> memberNames(Store &store)
{
    QHash<QString, QString> names;
    for (const QJsonValue &member : Collection(store, membersName).records())
        names.insert(member.toObject().value(u"id").toString(), member.toObject().value(u"name").toString());
    return names;
}

// Only the exact status "active" counts as in force; a policy with any other status, or none,
// stays out of the totals, the coverage and the alerts.
bool isActive(const QJsonObject &policy)
{
    return policy.value(u"status").toString() == u"active";
}

Response listMembers(const RouteRequest &, Store &store)
{
    QJsonArray answer;
    for (const QJsonValue &member : Collection(store, membersName).records())
        answer.append(memberAnswer(member.toObject()));
    return Response::json(answer);
}

RecordCompletion newMember()
{
    return [](QJsonObject &member) {
        // The server's id overwrites any id already in the record, and it is set before the check,
        // so the record is complete by the time it is accepted.
        member.insert(u"id"_qs, newRecordId(u"mem"_qs));
        return refusalOfMember(member);
    };
}

Response createMember(const RouteRequest &request, Store &store)
{
    Collection members(store, membersName);
    const Response answer = createRecord(request, members, memberSchema(), newMember());
    // The created record is read back to add its label, which relies on new records going to the
    // end of the list. Any status other than 201 is passed on as it came.
    return answer.status == 201 ? Response::json(memberAnswer(members.records().last().toObject()), 201) : answer;
}

Response updateMember(const RouteRequest &request, Store &store)
{
    Collection members(store, membersName);
    // The bare check is handed over here, not newMember, whose completion would give the member a
    // fresh id and cut the link from their policies' member_id.
    return updateRecord(request, members, memberSchema(), request.param(u"id"_qs), u"成员"_qs, refusalOfMember);
}

// A member leaves with their policies.
Response deleteMember(const RouteRequest &request, Store &store)
{
    Collection members(store, membersName);
    const QJsonValue id(request.param(u"id"_qs));
    const Response answer = deleteRecord(members, id, u"成员"_qs);
    // The policies go only after the member really went, so a failed delete, such as one for an
    // unknown id, leaves them in place.
    if (answer.status == 204)
        Collection(store, policiesName).removeIf([&id](const QJsonObject &policy) {
            return sameId(policy.value(u"member_id"), id);
        });
    return answer;
}

Response listInsurers(const RouteRequest &, Store &)
{
    QJsonArray answer;
    for (const CatalogueInsurer &insurer : insurerCatalogue())
        answer.append(insurerAnswer(insurer));
    return Response::json(answer);
}

// Insurers whose Chinese or English name or code holds the text, whatever its letter case.
Response searchInsurers(const RouteRequest &request, Store &)
{
    // An empty or missing q gives the whole catalogue, since every text contains the empty text.
    // The match may lie anywhere in a name: "heng" finds both Hengxin Life and Huasheng Health.
    const QString text = request.http.queryValue(u"q"_qs).trimmed();
    QJsonArray answer;
    for (const CatalogueInsurer &insurer : insurerCatalogue()) {
        const bool matches = QString::fromUtf16(insurer.nameZh).contains(text, Qt::CaseInsensitive) ||
                             QString::fromUtf16(insurer.nameEn).contains(text, Qt::CaseInsensitive) ||
                             QString::fromUtf16(insurer.code).contains(text, Qt::CaseInsensitive);
        if (matches)
            answer.append(insurerAnswer(insurer));
    }
    return Response::json(answer);
}

Response listPolicies(const RouteRequest &request, Store &store)
{
    // An empty or missing parameter means no filter, and those given must all match. For example,
    // type=medical with status=active keeps active medical policies of every member.
    const QString member = request.http.queryValue(u"memberId"_qs);
    const QString type = request.http.queryValue(u"type"_qs);
    const QString status = request.http.queryValue(u"status"_qs);
    const QHash<QString, QString> names = memberNames(store);
    QJsonArray answer;
    for (const QJsonValue &value : Collection(store, policiesName).records()) {
        const QJsonObject policy = value.toObject();
        if ((!member.isEmpty() && policy.value(u"member_id").toString() != member) ||
            (!type.isEmpty() && policy.value(u"policy_type").toString() != type) ||
            (!status.isEmpty() && policy.value(u"status").toString() != status))
            continue;
        answer.append(policyAnswer(policy, names));
    }
    return Response::json(answer);
}

Response showPolicy(const RouteRequest &request, Store &store)
{
    // The id is taken from the path as text, so only a policy whose stored id is a text can match
    // it.
    const QJsonValue id(request.param(u"id"_qs));
    const std::optional<QJsonObject> policy = Collection(store, policiesName).find(id);
    if (!policy)
        return notFound(u"保单"_qs, id);
    return Response::json(policyAnswer(*policy, memberNames(store)));
}

Response createPolicy(const RouteRequest &request, Store &store)
{
    Collection policies(store, policiesName);
    // Drawn before the record is made, so that the same id can be put into the policy and then
    // used to find it again for the answer.
    const QString id = newRecordId(u"pol"_qs);
    const RecordCompletion check = policyCheck(store);
    // The lambda borrows id and check from this function by reference, so it may be used only
    // while the call runs.
    const Response answer = createRecord(request, policies, policySchema(), [&](QJsonObject &policy) {
        policy.insert(u"id"_qs, id);
        return check(policy);
    });
    // The find result is dereferenced without a test because status 201 means the policy has just
    // been stored under this id.
    return answer.status == 201 ? Response::json(policyAnswer(*policies.find(id), memberNames(store)), 201) : answer;
}

Response updatePolicy(const RouteRequest &request, Store &store)
{
    Collection policies(store, policiesName);
    return updateRecord(request, policies, policySchema(), request.param(u"id"_qs), u"保单"_qs, policyCheck(store));
}

Response deletePolicy(const RouteRequest &request, Store &store)
{
    Collection policies(store, policiesName);
    // Only the policy goes; materials that name it in policy_id are not touched here.
    return deleteRecord(policies, request.param(u"id"_qs), u"保单"_qs);
}

// Days from today to the day key; nothing for a text that is no day.
std::optional<qint64> daysUntil(const QJsonValue &dayKey)
{
    // A missing or null date reads as an empty text, which is no valid day. Otherwise today gives
    // 0 and past days are negative: on 1 March, 2025-03-31 gives 30 and 2025-02-28 gives -1.
    const QDate day = QDate::fromString(dayKey.toString(), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return QDate::currentDate().daysTo(day);
}

// Life cover is expected only of the member marked self and of a spouse; the other essential types
// are expected of everyone, so a child without life cover has no gap for it.
bool needsType(const QJsonObject &member, const QString &type)
{
    if (type != u"life")
        return true;
    const QString relation = member.value(u"relation").toString();
    return relation == u"self" || relation == u"spouse";
}

// The register summed up: totals over the policies in force, one card per member with their cover per
// type (a gap where an essential type has no cover), and alerts for renewals due within 30 days, policies
// past their last day of cover and gaps.
Response overview(const RouteRequest &, Store &store)
{
    // Members and policies are read once, so the totals pass and the card pass below work on the
    // same records.
    const QJsonArray members = Collection(store, membersName).records();
    const QJsonArray policies = Collection(store, policiesName).records();
    const QHash<QString, QString> names = memberNames(store);

    qint64 activeCount = 0;
    double annualPremium = 0;
    double sumInsured = 0;
    QJsonObject byType;
    QJsonArray alerts;
    for (const QJsonValue &value : policies) {
        const QJsonObject policy = value.toObject();
        if (!isActive(policy))
            continue;
        ++activeCount;
        annualPremium += policy.value(u"annual_premium").toDouble();
        sumInsured += policy.value(u"sum_insured").toDouble();
        const QString type = policy.value(u"policy_type").toString();
        // The first policy of a type finds no bucket and starts from an empty object, whose count
        // and sum read as 0. The bucket is a copy, so it has to be put back after the change. Two
        // medical policies of 100000 and 50000 end as count 2 and total_sum_insured 150000.
        QJsonObject bucket = byType.value(type).toObject();
        bucket.insert(u"count"_qs, bucket.value(u"count").toInteger() + 1);
        bucket.insert(u"total_sum_insured"_qs,
                      bucket.value(u"total_sum_insured").toDouble() + policy.value(u"sum_insured").toDouble());
        bucket.insert(u"label"_qs, PolicyTypeMeta::meta(type).label);
        byType.insert(type, bucket);

        // The type's label stands in when there is no product name, so the alert title still says
        // which policy is meant. An empty name that is stored as text is kept as it is.
        const QString product = policy.value(u"product_name").toString(PolicyTypeMeta::meta(type).label);
        const QString who = names.value(policy.value(u"member_id").toString());
        const QJsonObject about{{u"policy_id"_qs, policy.value(u"id")}, {u"member_id"_qs, policy.value(u"member_id")}};
        // Expiry is tested first and the renewal test hangs on its else, so one policy raises at
        // most one of the two alerts. A policy whose last day is today (0 days) is not yet
        // expired.
        if (const std::optional<qint64> days = daysUntil(policy.value(u"expiry_date")); days && *days < 0) {
            QJsonObject alert = about;
            alert.insert(u"type"_qs, u"expired"_qs);
            alert.insert(u"level"_qs, u"high"_qs);
            alert.insert(u"title"_qs, u"%1的「%2」已过保障期"_qs.arg(who, product));
            alerts.append(alert);
        } else if (const std::optional<qint64> due = daysUntil(policy.value(u"next_renewal_date"));
                   due && *due >= 0 && *due <= renewalWindowDays) {
            QJsonObject alert = about;
            alert.insert(u"type"_qs, u"renewal"_qs);
            // Due in 0 to 7 days is high, 8 to 30 days medium. A renewal date already past raises
            // no alert, because the condition needs at least 0 days.
            alert.insert(u"level"_qs, *due <= 7 ? u"high"_qs : u"medium"_qs);
            alert.insert(u"title"_qs,
                         u"%1的「%2」将于 %3 续费"_qs.arg(who, product, policy.value(u"next_renewal_date").toString()));
            alerts.append(alert);
        }
    }

    QJsonArray cards;
    QStringList gaps;
    for (const QJsonValue &value : members) {
        const QJsonObject member = value.toObject();
        const QString memberId = member.value(u"id").toString();
        QJsonArray own;
        QJsonObject coverage;
        for (const QJsonValue &policyValue : policies) {
            const QJsonObject policy = policyValue.toObject();
            if (policy.value(u"member_id").toString() != memberId)
                continue;
            // The card lists every policy of the member, in force or not; the test for active
            // policies that follows limits only the coverage sums.
            own.append(policyAnswer(policy, names));
            if (!isActive(policy))
                continue;
            const QString type = policy.value(u"policy_type").toString();
            QJsonObject cover = coverage.value(type).toObject();
            // A policy without a sum insured adds 0 but still creates the entry for its type, so
            // such cover alone shows up below as a gap.
            cover.insert(u"total"_qs, cover.value(u"total").toDouble() + policy.value(u"sum_insured").toDouble());
            coverage.insert(type, cover);
        }
        // Essential types the member should have but has no active policy for get a total of 0, so
        // the next loop can find gaps by the total alone.
        for (const QString &type : essentialTypes) {
            if (needsType(member, type) && !coverage.contains(type))
                coverage.insert(type, QJsonObject{{u"total"_qs, 0}});
        }
        QStringList missing;
        for (auto it = coverage.begin(); it != coverage.end(); ++it) {
            QJsonObject cover = it.value().toObject();
            // Types outside the essential list never count as a gap. A child with just an active
            // medical policy of 100000 has entries for medical, accident and critical_illness, and
            // the last two are gaps. Life counts here for every member, so an active life policy
            // with a sum of 0 is a gap even for a child.
            const bool gap = essentialTypes.contains(it.key()) && cover.value(u"total").toDouble() <= 0;
            cover.insert(u"has_gap"_qs, gap);
            cover.insert(u"label"_qs, PolicyTypeMeta::meta(it.key()).label);
            // The entry was changed as a copy and is written back through the iterator; replacing
            // a value under an existing key keeps the iteration valid.
            it.value() = cover;
            if (gap)
                missing.append(PolicyTypeMeta::meta(it.key()).label);
        }
        // A member gets one alert naming all the missing types, not one for each, and the same
        // labels go into the advice text.
        if (!missing.isEmpty()) {
            const QString name = member.value(u"name").toString();
            gaps.append(name + u"的" + missing.join(u"、"));
            alerts.append(QJsonObject{{u"type"_qs, u"gap"_qs},
                                      {u"level"_qs, u"low"_qs},
                                      {u"title"_qs, u"%1缺少%2"_qs.arg(name, missing.join(u"、"))},
                                      {u"member_id"_qs, memberId}});
        }
        cards.append(QJsonObject{{u"member"_qs, memberAnswer(member)},
                                 {u"policies"_qs, own},
                                 {u"coverage"_qs, coverage},
                                 {u"policy_count"_qs, qint64(own.size())}});
    }

    // total_policies counts every stored policy, whereas the active count, both sums and by_type
    // cover only those in force. With three policies of which one has lapsed, the totals read 3
    // and 2.
    QJsonObject answer{
        {u"summary"_qs, QJsonObject{{u"total_members"_qs, qint64(members.size())},
                                    {u"total_policies"_qs, qint64(policies.size())},
                                    {u"active_policies"_qs, activeCount},
                                    {u"total_annual_premium"_qs, annualPremium},
                                    {u"total_sum_insured"_qs, sumInsured},
                                    {u"by_type"_qs, byType}}},
        {u"members"_qs, cards},
        {u"alerts"_qs, alerts},
    };
    // With no members there would be no gaps either, and the advice would claim that the family is
    // fully covered, so an empty register gets no ai_advice key.
    if (!members.isEmpty())
        answer.insert(u"ai_advice"_qs, gaps.isEmpty() ? u"全家的重疾、医疗、意外和寿险都已配置，记得按时续费。"_qs
                                                      : u"建议优先补齐：" + gaps.join(u"；") + u"。");
    return Response::json(answer);
}

RecordSchema materialSchema()
{
    return {
        {u"material_type"_qs, FieldKind::Text, u"text"_qs},
        {u"original_filename"_qs, FieldKind::Text, QString()},
        {u"mime_type"_qs, FieldKind::OptionalText},
        {u"raw_text"_qs, FieldKind::OptionalText}, // a pasted policy text
        {u"parse_status"_qs, FieldKind::Text, u"pending"_qs},
        {u"policy_id"_qs, FieldKind::OptionalText},
        {u"linked_product"_qs, FieldKind::OptionalText},
    };
}

// A material as the server answers it, with a few keys in camelCase as the real server mixes them.
QJsonObject materialAnswer(QJsonObject material)
{
    // A material without pasted text reads as empty here, which gives hasRawText false and an
    // empty preview. A text of up to 80 characters is previewed whole.
    const QString text = material.value(u"raw_text").toString();
    material.insert(u"hasRawText"_qs, !text.isEmpty());
    material.insert(u"rawTextPreview"_qs, text.left(80));
    // A picture's record keeps its size; a pasted text is as large as its text.
    if (!material.contains(u"file_size"))
        material.insert(u"file_size"_qs, qint64(text.toUtf8().size()));
    return material;
}

Response listMaterials(const RouteRequest &request, Store &store)
{
    const QString status = request.http.queryValue(u"status"_qs);
    QJsonArray answer;
    for (const QJsonValue &value : Collection(store, materialsName).records()) {
        const QJsonObject material = value.toObject();
        if (status.isEmpty() || material.value(u"parse_status").toString() == status)
            answer.append(materialAnswer(material));
    }
    return Response::json(answer);
}

// The materials screen names the file "filename"; the server keeps it as the original file name.
Response createMaterial(const RouteRequest &request, Store &store)
{
    std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    // The renaming has to come before recordFromBody, which reads the body by the schema's names.
    // An original_filename that is already there wins, even when it is null.
    if (body->contains(u"filename") && !body->contains(u"original_filename"))
        body->insert(u"original_filename"_qs, body->value(u"filename"));
    QString refusal;
    std::optional<QJsonObject> material = recordFromBody(materialSchema(), *body, &refusal);
    if (!material)
        return Response::error(400, refusal);
    // The id and upload time are added after the schema has read the body, so they come from the
    // server whatever the client sent.
    material->insert(u"id"_qs, newRecordId(u"mat"_qs));
    material->insert(u"uploaded_at"_qs, nowSeconds());
    Collection(store, materialsName).append(*material);
    // The preview, flag and computed size are added only to the copy that is answered, so the
    // stored material stays without them.
    return Response::json(materialAnswer(*material), 201);
}

Response updateMaterial(const RouteRequest &request, Store &store)
{
    Collection materials(store, materialsName);
    return updateRecord(request, materials, materialSchema(), request.param(u"id"_qs), u"资料"_qs);
}

Response deleteMaterial(const RouteRequest &request, Store &store)
{
    Collection materials(store, materialsName);
    return deleteRecord(materials, request.param(u"id"_qs), u"资料"_qs);
}

// The files the server keeps for its materials: only the demo's picture.
Response uploadedFile(const RouteRequest &request, Store &)
{
    // The picture is looked up by the whole request path, not by the :name parameter, so the
    // route's prefix is part of the key.
    if (const std::optional<QByteArray> picture = demopictures::at(request.http.path))
        return Response::bytes(*picture, "image/png");
    return Response::error(404, u"未找到"_qs);
}

QJsonArray labelRows(const QList<InsuranceLabel> &table)
{
    QJsonArray rows;
    for (const InsuranceLabel &row : table)
        rows.append(QJsonObject{{u"value"_qs, row.value}, {u"label"_qs, row.label}});
    return rows;
}

Response meta(const RouteRequest &, Store &)
{
    // Policy types carry an icon and a colour besides value and label, so they are built here,
    // while the three plain tables share labelRows.
    QJsonArray types;
    for (const PolicyTypeMeta &type : PolicyTypeMeta::all())
        types.append(QJsonObject{
            {u"value"_qs, type.value}, {u"label"_qs, type.label}, {u"icon"_qs, type.icon}, {u"color"_qs, type.color}});
    return Response::json(QJsonObject{
        {u"policy_types"_qs, types},
        {u"relations"_qs, labelRows(RelationMeta::all())},
        {u"statuses"_qs, labelRows(PolicyStatusMeta::all())},
        {u"payment_frequencies"_qs, labelRows(PaymentFrequencyMeta::all())},
    });
}

} // namespace

void addInsuranceRoutes(Router &router)
{
    router.add("GET", u"/api/insurance/members"_qs, listMembers);
    router.add("POST", u"/api/insurance/members"_qs, createMember);
    router.add("PUT", u"/api/insurance/members/:id"_qs, updateMember);
    router.add("DELETE", u"/api/insurance/members/:id"_qs, deleteMember);

    router.add("GET", u"/api/insurance/insurers"_qs, listInsurers);
    router.add("GET", u"/api/insurance/insurers/search"_qs, searchInsurers);

    router.add("GET", u"/api/insurance/policies"_qs, listPolicies);
    router.add("POST", u"/api/insurance/policies"_qs, createPolicy);
    // This path also fits the pattern with :id registered next; keep the literal one ahead of it,
    // so that "overview" is not taken for a policy id.
    router.add("GET", u"/api/insurance/policies/overview"_qs, overview);
    router.add("GET", u"/api/insurance/policies/:id"_qs, showPolicy);
    router.add("PUT", u"/api/insurance/policies/:id"_qs, updatePolicy);
    router.add("DELETE", u"/api/insurance/policies/:id"_qs, deletePolicy);

    router.add("GET", u"/api/insurance/materials"_qs, listMaterials);
    router.add("POST", u"/api/insurance/materials"_qs, createMaterial);
    // Materials are changed with PATCH, members and policies with PUT, though all three handlers
    // hand the work to updateRecord.
    router.add("PATCH", u"/api/insurance/materials/:id"_qs, updateMaterial);
    router.add("DELETE", u"/api/insurance/materials/:id"_qs, deleteMaterial);

    router.add("GET", u"/api/insurance/meta"_qs, meta);

    router.add("GET", u"/uploads/:name"_qs, uploadedFile);
}

} // namespace lumora::devserver
