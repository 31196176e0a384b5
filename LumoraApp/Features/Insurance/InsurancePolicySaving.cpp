/*
 * Turns a stored policy or a draft into the texts and days of the form, and turns the form back
 * into request values. A new policy goes from forCreation through creation, with followUp holding
 * the year counts; an edit goes from forEditing through updatePatch. The form loses detail on the
 * way in, such as the fraction of an amount, so updatePatch compares the fields with the edit's
 * start and sends or keeps the stored value where the form was left alone. Empty text means no
 * value: creation leaves the optional unset, while a patch carries an explicit null. Nothing here
 * sends a request or keeps state between calls.
 */
#include "InsurancePolicySaving.h"

#include "insurance/InsuranceAmount.h"
#include "util/DateUtils.h"

#include <QVariant>

namespace lumora {

namespace {

const QString defaultPolicyType = u"critical_illness"_qs;

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Takes only 0 to 9. QChar::isDigit would also accept digits of other scripts, such as the
// full-width "５".
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Rounds to a whole number and never uses an exponent: 1234.56 becomes "1235" and 1000000 stays
// "1000000", where QString::number would by default give "1e+06". The lost fraction is why
// updatePatch compares a text with the one first shown.
QString wholeAmount(const std::optional<double> &value)
{
    return value ? QString::asprintf("%.0f", *value) : QString();
}

QString yearsText(const std::optional<qint64> &years)
{
    return years ? QString::number(*years) : QString();
}

// Reads the text as an instant, then takes that instant's day in the current calendar. None when
// parseDay gives none, so the field then shows no day.
std::optional<QDate> storedDay(const std::optional<QString> &text)
{
    if (const std::optional<QDateTime> start = DateUtils::parseDay(text))
        return DateUtils::currentCalendar().day(*start);
    return std::nullopt;
}

std::optional<QString> dayKey(const std::optional<QDate> &day)
{
    if (!day)
        return std::nullopt;
    return day->toString(u"yyyy-MM-dd"_qs);
}

// A null held as a value, so that the key is in the patch. A key that is left out says something
// else: updatePatch leaves one out to keep what the server has.
QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

void putDay(QVariantMap &patch, const QString &key, const std::optional<QDate> &day)
{
    const std::optional<QString> text = dayKey(day);
    patch.insert(key, text ? QVariant(*text) : nullValue());
}

// An untouched day the field shows differently from the stored text (none for a text that is no day,
// its first ten characters for a longer one) keeps the stored text on the server.
bool keepsStoredDay(const std::optional<QString> &stored, bool touched)
{
    // An optional without a value is unequal to any text, so a stored text that does not read as a
    // day counts as different too. A stored "2024-03-01" comes back as the same key and is sent as
    // usual; with a time after it, it differs and is kept.
    return !touched && stored && dayKey(storedDay(stored)) != *stored;
}

} // namespace

InsurancePolicyFormFields InsurancePolicyFormFields::forCreation(const std::optional<InsuranceDraft> &draft)
{
    InsurancePolicyFormFields fields;
    fields.policyType = defaultPolicyType;
    fields.status = u"active"_qs;
    if (!draft)
        return fields;
    // An empty draft type must not replace the default set above. The draft's other texts are
    // copied even when empty, since those fields start empty anyway.
    if (!draft->policyType.isEmpty())
        fields.policyType = draft->policyType;
    fields.policyNumber = draft->policyNumber;
    fields.productName = draft->productName;
    fields.policyholder = draft->policyholder;
    fields.insuredPerson = draft->insuredPerson;
    fields.sumInsured = draft->sumInsured;
    fields.annualPremium = draft->annualPremium;
    return fields;
}

// A missing optional text becomes an empty field, and an empty field is sent back as null, so a
// policy without that value keeps none after a save.
InsurancePolicyFormFields InsurancePolicyFormFields::forEditing(const InsurancePolicy &policy)
{
    InsurancePolicyFormFields fields;
    fields.memberId = policy.memberId;
    fields.policyType = policy.policyType;
    fields.insurerId = policy.insurerId.value_or(QString());
    fields.policyNumber = policy.policyNumber.value_or(QString());
    fields.productName = policy.productName.value_or(QString());
    fields.policyholder = policy.policyholder.value_or(QString());
    fields.insuredPerson = policy.insuredPerson.value_or(QString());
    // The raw beneficiary text is not shown when there is no parsed list. The field then stays
    // empty, a case updatePatch must tell apart from a policy without beneficiaries.
    if (policy.beneficiaryParsed)
        fields.beneficiaryText = policy.beneficiaryParsed->join(u"、"_qs);
    fields.effectiveDate = storedDay(policy.effectiveDate);
    fields.expiryDate = storedDay(policy.expiryDate);
    fields.nextRenewalDate = storedDay(policy.nextRenewalDate);
    fields.paymentFrequency = policy.paymentFrequency.value_or(QString());
    fields.paymentPeriodYears = yearsText(policy.paymentPeriodYears);
    fields.policyDurationYears = yearsText(policy.policyDurationYears);
    fields.sumInsured = wholeAmount(policy.sumInsured);
    fields.annualPremium = wholeAmount(policy.annualPremium);
    fields.totalPremium = wholeAmount(policy.totalPremium);
    fields.status = policy.status;
    fields.aiSummary = policy.aiSummary.value_or(QString());
    fields.notes = policy.notes.value_or(QString());
    return fields;
}

namespace InsurancePolicySaving {

InsurancePolicyAmountProblems amountProblems(const InsurancePolicyFormFields &fields)
{
    const auto problem = [](const QString &name, const QString &text) -> std::optional<QString> {
        // Blank text, spaces included, is no problem because the amounts are optional. Other text
        // must be readable by the same InsuranceAmount::read that creation and updatePatch use, so
        // the check and the request agree on what is a number.
        if (text.trimmed().isEmpty() || InsuranceAmount::read(text))
            return std::nullopt;
        return u"「"_qs + name + u"」需要填数字";
    };
    return {problem(u"保额"_qs, fields.sumInsured), problem(u"年保费"_qs, fields.annualPremium),
            problem(u"总保费"_qs, fields.totalPremium)};
}

std::optional<qint64> count(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // One leading sign is stepped over before the digit check. A sign alone gives 0, and so does
    // "+-5", since its second sign is no digit.
    qsizetype at = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (at == text.size())
        return 0;
    for (; at < text.size(); ++at) {
        if (!isAsciiDigit(text.at(at)))
            return 0;
    }
    // The plus is cut off and a minus stays, so "+12" gives 12 and "-12" gives -12. Digits alone
    // do not ensure a fit: "9223372036854775808" is one above the 64-bit maximum, the conversion
    // fails and the result is 0.
    bool ok = false;
    const qint64 value = (text.startsWith(u'+') ? text.mid(1) : text).toLongLong(&ok, 10);
    return ok ? value : 0;
}

QStringList beneficiaries(const QString &text)
{
    QStringList names;
    QString piece;
    // Ends the current name. The piece is cleared even when it was blank, so spaces between two
    // separators do not run into the next name.
    const auto take = [&] {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.append(name);
        piece.clear();
    };
    for (QChar c : text) {
        if (c == u'、' || c == u',' || c == u'，')
            take();
        else
            piece.append(c);
    }
    // The last name has no separator after it and would be lost without this call. "A、 B,,C" gives
    // A, B and C; repeated names are kept in order.
    take();
    return names;
}

void putText(QVariantMap &patch, const QString &key, const QString &text)
{
    patch.insert(key, text.isEmpty() ? nullValue() : QVariant(text));
}

// Only empty text becomes null. Text that count cannot read, such as "ten", is sent as 0.
void putInt(QVariantMap &patch, const QString &key, const QString &text)
{
    const std::optional<qint64> value = count(text);
    patch.insert(key, value ? QVariant(*value) : nullValue());
}

void putNumber(QVariantMap &patch, const QString &key, std::optional<double> number)
{
    patch.insert(key, number ? QVariant(*number) : nullValue());
}

InsurancePolicyCreate creation(const InsurancePolicyFormFields &fields)
{
    InsurancePolicyCreate body;
    body.memberId = fields.memberId;
    body.policyType = fields.policyType;
    body.insurerId = nonEmpty(fields.insurerId);
    body.policyNumber = nonEmpty(fields.policyNumber);
    body.productName = nonEmpty(fields.productName);
    body.policyholder = nonEmpty(fields.policyholder);
    body.insuredPerson = nonEmpty(fields.insuredPerson);
    // A text of separators and spaces alone has no names, so the beneficiary stays unset and no
    // empty list is sent.
    if (const QStringList names = beneficiaries(fields.beneficiaryText); !names.isEmpty())
        body.beneficiary = names;
    body.effectiveDate = dayKey(fields.effectiveDate);
    body.expiryDate = dayKey(fields.expiryDate);
    body.nextRenewalDate = dayKey(fields.nextRenewalDate);
    body.paymentFrequency = nonEmpty(fields.paymentFrequency);
    body.sumInsured = InsuranceAmount::read(fields.sumInsured);
    body.annualPremium = InsuranceAmount::read(fields.annualPremium);
    body.totalPremium = InsuranceAmount::read(fields.totalPremium);
    body.status = fields.status;
    body.notes = nonEmpty(fields.notes);
    return body;
}

QVariantMap followUp(const InsurancePolicyFormFields &fields)
{
    QVariantMap patch;
    // The emptiness test comes before putInt because putInt would insert a null for an empty text,
    // and the map would then no longer be empty when neither count is typed.
    if (!fields.paymentPeriodYears.isEmpty())
        putInt(patch, u"paymentPeriodYears"_qs, fields.paymentPeriodYears);
    if (!fields.policyDurationYears.isEmpty())
        putInt(patch, u"policyDurationYears"_qs, fields.policyDurationYears);
    return patch;
}

QVariantMap updatePatch(const InsurancePolicyFormFields &fields, const InsurancePolicyEditStart *start)
{
    QVariantMap patch;
    putText(patch, u"policy_number"_qs, fields.policyNumber);
    patch.insert(u"memberId"_qs, fields.memberId);
    patch.insert(u"policyType"_qs, fields.policyType);
    putText(patch, u"insurerId"_qs, fields.insurerId);
    putText(patch, u"productName"_qs, fields.productName);
    putText(patch, u"policyholder"_qs, fields.policyholder);
    putText(patch, u"insuredPerson"_qs, fields.insuredPerson);

    const QStringList names = beneficiaries(fields.beneficiaryText);
    // The form could not show this stored text, so its empty field does not mean that the user
    // removed it. A field holding only "、" is not empty and has no names, so it does send null.
    const bool keepsStoredBeneficiary =
        start && fields.beneficiaryText.isEmpty() && start->policy.beneficiary &&
        !start->policy.beneficiary->isEmpty() &&
        (!start->policy.beneficiaryParsed || start->policy.beneficiaryParsed->isEmpty());
    if (!keepsStoredBeneficiary)
        patch.insert(u"beneficiary"_qs, names.isEmpty() ? nullValue() : QVariant(names));

    // Pairs each day field with its stored text and its touched flag, so the three days follow one
    // rule. Without a start the stored texts are none, keepsStoredDay is false, and all three days
    // are sent, a missing one as null.
    const struct {
        QString key;
        const std::optional<QDate> &day;
        std::optional<QString> stored;
        bool touched;
    } days[] = {
        {u"effectiveDate"_qs, fields.effectiveDate, start ? start->policy.effectiveDate : std::nullopt,
         start && start->effectiveDateTouched},
        {u"expiryDate"_qs, fields.expiryDate, start ? start->policy.expiryDate : std::nullopt,
         start && start->expiryDateTouched},
        {u"nextRenewalDate"_qs, fields.nextRenewalDate, start ? start->policy.nextRenewalDate : std::nullopt,
         start && start->nextRenewalDateTouched},
    };
    for (const auto &day : days) {
        if (!keepsStoredDay(day.stored, day.touched))
            putDay(patch, day.key, day.day);
    }

    putText(patch, u"paymentFrequency"_qs, fields.paymentFrequency);
    putInt(patch, u"paymentPeriodYears"_qs, fields.paymentPeriodYears);
    putInt(patch, u"policyDurationYears"_qs, fields.policyDurationYears);

    // An amount left as shown (a whole number) sends what is stored, fraction included.
    const auto amountOf = [&](const QString &text, const QString &shown, const std::optional<double> &stored) {
        // With 1234.56 stored and "1235" shown, an unchanged text sends 1234.56 and "1236" sends
        // what it reads as. Only the texts are compared, so typing something else and then "1235"
        // again also sends 1234.56. Without a start the text is always read.
        return start && text == shown ? stored : InsuranceAmount::read(text);
    };
    putNumber(patch, u"sumInsured"_qs,
              amountOf(fields.sumInsured, start ? start->shown.sumInsured : QString(),
                       start ? start->policy.sumInsured : std::nullopt));
    putNumber(patch, u"annualPremium"_qs,
              amountOf(fields.annualPremium, start ? start->shown.annualPremium : QString(),
                       start ? start->policy.annualPremium : std::nullopt));
    putNumber(patch, u"totalPremium"_qs,
              amountOf(fields.totalPremium, start ? start->shown.totalPremium : QString(),
                       start ? start->policy.totalPremium : std::nullopt));

    patch.insert(u"status"_qs, fields.status);
    putText(patch, u"aiSummary"_qs, fields.aiSummary);
    putText(patch, u"notes"_qs, fields.notes);
    return patch;
}

} // namespace InsurancePolicySaving

} // namespace lumora
