/*
 * Tests the way of a policy through its form: stored or drafted values become form text, the text
 * is checked and parsed, and the result becomes either an update patch or a creation body with a
 * separate follow-up map. In a patch, null empties a field, while an absent key leaves the stored
 * value alone. Several tests therefore check whether a key is there as well as its value. The
 * parsing tests come first, since the maps built later depend on the same readings of amounts,
 * year counts and names.
 */
#include "InsurancePolicySaving.h"

#include <QVariant>

#include <gmock/gmock.h>

#include <limits>

using namespace lumora;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

namespace {

namespace Saving = InsurancePolicySaving;

// The three texts go into the amount fields, and expected holds the message for each one. An empty
// expected means that all three are acceptable.
struct ProblemCase {
    QString sumInsured;
    QString annualPremium;
    QString totalPremium;
    InsurancePolicyAmountProblems expected;
};

class PolicyAmountProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PolicyAmountProblems, EachFieldThatReadsAsNoAmountHasItsLine)
{
    InsurancePolicyFormFields fields;
    fields.sumInsured = GetParam().sumInsured;
    fields.annualPremium = GetParam().annualPremium;
    fields.totalPremium = GetParam().totalPremium;
    const InsurancePolicyAmountProblems problems = Saving::amountProblems(fields);
    EXPECT_EQ(problems.sumInsured, GetParam().expected.sumInsured);
    EXPECT_EQ(problems.annualPremium, GetParam().expected.annualPremium);
    EXPECT_EQ(problems.totalPremium, GetParam().expected.totalPremium);
    EXPECT_EQ(problems.any(), GetParam().expected.any());
}

// Blank text is no problem, whether empty, a space or a tab, because an amount may be left out. A
// 万 or 元 suffix and thousands separators are accepted. Digits alone are not enough: "abc12", a
// number with two decimal points and "100 美元" each get a message. Messages are independent, so the
// valid 500000 in the last case stays without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyAmountProblems,
    ::testing::Values(ProblemCase{QString(), u" "_qs, u"\t"_qs, {}},
                      ProblemCase{u"50万元"_qs, u"1.5万"_qs, u"12,000"_qs, {}},
                      ProblemCase{u"abc12"_qs, u"6800"_qs, QString(), {.sumInsured = u"「保额」需要填数字"_qs}},
                      ProblemCase{
                          u"500000"_qs,
                          u"1.000.000"_qs,
                          u"100 美元"_qs,
                          {.annualPremium = u"「年保费」需要填数字"_qs, .totalPremium = u"「总保费」需要填数字"_qs}}));

// nullopt is the result for empty text only. Text that cannot be read gives 0, so the two outcomes
// stay distinct.
struct CountCase {
    QString text;
    std::optional<qint64> expected;
};

class PolicyYearCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(PolicyYearCounts, AnythingButASignedIntegerIsZero)
{
    EXPECT_EQ(Saving::count(GetParam().text), GetParam().expected) << GetParam().text.toStdString();
}

// The reading is strict: a space on either side, full-width digits, a decimal point or a unit all
// give 0, while a leading zero or a single sign is fine. The limits of qint64 are read exactly,
// and one past the maximum gives 0 instead of wrapping or clamping.
INSTANTIATE_TEST_SUITE_P(Cases, PolicyYearCounts,
                         ::testing::Values(CountCase{QString(), std::nullopt}, CountCase{u"20"_qs, 20},
                                           CountCase{u"020"_qs, 20}, CountCase{u"+5"_qs, 5}, CountCase{u"-3"_qs, -3},
                                           CountCase{u"999"_qs, 999}, CountCase{u"20 "_qs, 0}, CountCase{u" 20"_qs, 0},
                                           CountCase{u"2.5"_qs, 0}, CountCase{u"２０"_qs, 0}, CountCase{u"20年"_qs, 0},
                                           CountCase{u"-"_qs, 0}, CountCase{u"+"_qs, 0}, CountCase{u"+-1"_qs, 0},
                                           CountCase{u"99999999999999999999"_qs, 0},
                                           CountCase{u"9223372036854775807"_qs, std::numeric_limits<qint64>::max()},
                                           CountCase{u"-9223372036854775808"_qs, std::numeric_limits<qint64>::min()},
                                           CountCase{u"9223372036854775808"_qs, 0}));

// The enumeration comma, the full-width comma and the ASCII comma all separate names and may be
// mixed in one text.
TEST(PolicyBeneficiaries, NamesBetweenTheThreeSeparatorsTrimmed)
{
    EXPECT_THAT(Saving::beneficiaries(u"A、B，C,D"_qs), ElementsAre(u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs));
    // Splits into four pieces, two of them empty. Trimming also removes the line break and the
    // ideographic space U+3000, which leaves two names.
    EXPECT_THAT(Saving::beneficiaries(u" 张三 \n、、\u3000李四,"_qs), ElementsAre(u"张三"_qs, u"李四"_qs));
    // Text made of separators and blanks counts as no names at all, so saving treats it like an
    // empty field.
    EXPECT_THAT(Saving::beneficiaries(u" 、,， \n"_qs), IsEmpty());
    EXPECT_THAT(Saving::beneficiaries(QString()), IsEmpty());
}

TEST(PolicyFormFields, ANewPolicyTakesTheDraftAsItIs)
{
    // Without a draft the form still starts with a valid type and status. The member stays empty
    // and no date is preset.
    const InsurancePolicyFormFields blank = InsurancePolicyFormFields::forCreation(std::nullopt);
    EXPECT_EQ(blank.policyType, u"critical_illness"_qs);
    EXPECT_EQ(blank.status, u"active"_qs);
    EXPECT_EQ(blank.memberId, QString());
    EXPECT_FALSE(blank.effectiveDate || blank.expiryDate || blank.nextRenewalDate);
    EXPECT_EQ(blank.sumInsured, QString());

    // Draft text is copied unchanged: the spaces around P-1 and the comma in 500,000 survive, as
    // amounts are parsed only on saving. The one exception is an empty policy type, which gives
    // way to the default critical_illness, while medical further down is kept.
    const InsuranceDraft draft{.policyNumber = u" P-1 "_qs,
                               .productName = QString(),
                               .policyholder = u"张伟"_qs,
                               .insuredPerson = u"李娜"_qs,
                               .sumInsured = u"500,000"_qs,
                               .annualPremium = u"6800"_qs,
                               .policyType = QString()};
    const InsurancePolicyFormFields filled = InsurancePolicyFormFields::forCreation(draft);
    EXPECT_EQ(filled.policyType, u"critical_illness"_qs);
    EXPECT_EQ(filled.policyNumber, u" P-1 "_qs);
    EXPECT_EQ(filled.productName, QString());
    EXPECT_EQ(filled.policyholder, u"张伟"_qs);
    EXPECT_EQ(filled.insuredPerson, u"李娜"_qs);
    EXPECT_EQ(filled.sumInsured, u"500,000"_qs);
    EXPECT_EQ(filled.annualPremium, u"6800"_qs);
    EXPECT_EQ(filled.totalPremium, QString());
    EXPECT_EQ(filled.beneficiaryText, QString());
    EXPECT_EQ(InsurancePolicyFormFields::forCreation(InsuranceDraft{.policyType = u"medical"_qs}).policyType,
              u"medical"_qs);
}

// Several values are picked because the form cannot show them as stored: an amount with decimals,
// an expiry with a time of day, and a renewal date that is not in ISO order. The patch tests use
// the same policy to check that such values survive a save.
InsurancePolicy storedPolicy()
{
    InsurancePolicy policy;
    policy.id = u"pol_1"_qs;
    policy.memberId = u"mem_1"_qs;
    policy.policyType = u"life"_qs;
    policy.insurerId = u"ins_anlan"_qs;
    policy.policyNumber = u"P-1"_qs;
    policy.productName = u"安澜定期寿险"_qs;
    policy.beneficiary = u"李娜、张小宇"_qs;
    policy.beneficiaryParsed = QList<QString>{u"李娜"_qs, u"张小宇"_qs};
    policy.effectiveDate = u"2024-03-05"_qs;
    policy.expiryDate = u"2054-03-05T08:00:00Z"_qs;
    policy.nextRenewalDate = u"05/03/2027"_qs;
    policy.paymentFrequency = u"yearly"_qs;
    policy.paymentPeriodYears = 20;
    policy.sumInsured = 1234.56;
    policy.annualPremium = 2300;
    policy.status = u"lapsed"_qs;
    policy.aiSummary = u"保障充足"_qs;
    return policy;
}

TEST(PolicyFormFields, AStoredPolicyAsTheFormShowsIt)
{
    const InsurancePolicyFormFields fields = InsurancePolicyFormFields::forEditing(storedPolicy());
    EXPECT_EQ(fields.memberId, u"mem_1"_qs);
    EXPECT_EQ(fields.policyType, u"life"_qs);
    EXPECT_EQ(fields.insurerId, u"ins_anlan"_qs);
    EXPECT_EQ(fields.beneficiaryText, u"李娜、张小宇"_qs);
    EXPECT_EQ(fields.effectiveDate, QDate(2024, 3, 5));
    // The time of day is dropped for display, whereas the renewal date below cannot be read and
    // shows as no date.
    EXPECT_EQ(fields.expiryDate, QDate(2054, 3, 5));
    EXPECT_FALSE(fields.nextRenewalDate);
    EXPECT_EQ(fields.paymentPeriodYears, u"20"_qs);
    EXPECT_EQ(fields.policyDurationYears, QString());
    // Amounts are shown rounded to a whole number, so 1234.56 appears as 1235.
    EXPECT_EQ(fields.sumInsured, u"1235"_qs);
    EXPECT_EQ(fields.annualPremium, u"2300"_qs);
    EXPECT_EQ(fields.totalPremium, QString());
    EXPECT_EQ(fields.status, u"lapsed"_qs);
    EXPECT_EQ(fields.aiSummary, u"保障充足"_qs);
    EXPECT_EQ(fields.notes, QString());

    // The form shows names from the parsed list only. Without that list the field is empty
    // although the raw text holds two names, a state the patch must not take for a field the user
    // emptied.
    InsurancePolicy rawOnly = storedPolicy();
    rawOnly.beneficiaryParsed.reset();
    EXPECT_EQ(InsurancePolicyFormFields::forEditing(rawOnly).beneficiaryText, QString());
}

// Every key of a complete patch. The policy number is spelled policy_number here, unlike the camel
// case of the others and unlike the policyNumber key of the creation body.
const QStringList twentyKeys{u"policy_number"_qs,      u"memberId"_qs,
                             u"policyType"_qs,         u"insurerId"_qs,
                             u"productName"_qs,        u"policyholder"_qs,
                             u"insuredPerson"_qs,      u"beneficiary"_qs,
                             u"effectiveDate"_qs,      u"expiryDate"_qs,
                             u"nextRenewalDate"_qs,    u"paymentFrequency"_qs,
                             u"paymentPeriodYears"_qs, u"policyDurationYears"_qs,
                             u"sumInsured"_qs,         u"annualPremium"_qs,
                             u"totalPremium"_qs,       u"status"_qs,
                             u"aiSummary"_qs,          u"notes"_qs};

// Tests for an explicit nullptr value. A key absent from the map reads as an invalid QVariant,
// which has a different type, so a missing key does not pass as null.
bool isNull(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

// Without an edit start to compare against, the patch carries all twenty keys, and each empty
// field goes out as null. Member, type and status are the exceptions and remain strings.
TEST(PolicyUpdatePatch, EveryEmptiedFieldIsNullAndTheThreeTextsStay)
{
    InsurancePolicyFormFields fields;
    fields.memberId = u"mem_1"_qs;
    fields.policyType = u"medical"_qs;
    fields.status = u"active"_qs;
    const QVariantMap patch = Saving::updatePatch(fields);
    EXPECT_THAT(patch.keys(), UnorderedElementsAreArray(twentyKeys));
    for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
        if (it.key() == u"memberId" || it.key() == u"policyType" || it.key() == u"status")
            EXPECT_EQ(it.value().metaType().id(), QMetaType::QString) << it.key().toStdString();
        else
            EXPECT_TRUE(isNull(it.value())) << it.key().toStdString();
    }
    EXPECT_EQ(patch.value(u"memberId"_qs).toString(), u"mem_1"_qs);
}

// Blanks are treated by kind of field. A product name of two spaces is sent as typed, whereas a
// total premium of two spaces becomes null. The year count "20 " becomes 0 because of its trailing
// space, yet "100 元" is read as 100.
TEST(PolicyUpdatePatch, TypedValuesAreConvertedAndBlanksSentAsTyped)
{
    InsurancePolicyFormFields fields;
    fields.memberId = u"mem_1"_qs;
    fields.policyType = u"medical"_qs;
    fields.status = u"active"_qs;
    fields.productName = u"  "_qs;
    fields.beneficiaryText = u"A、B，C,D"_qs;
    fields.effectiveDate = QDate(2026, 1, 9);
    fields.paymentPeriodYears = u"20 "_qs;
    fields.policyDurationYears = u"999"_qs;
    fields.sumInsured = u"100 元"_qs;
    fields.annualPremium = u"5,000.50"_qs;
    fields.totalPremium = u"  "_qs;
    const QVariantMap patch = Saving::updatePatch(fields);
    EXPECT_EQ(patch.value(u"productName"_qs).toString(), u"  "_qs);
    EXPECT_EQ(patch.value(u"beneficiary"_qs).toStringList(), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs}));
    EXPECT_EQ(patch.value(u"effectiveDate"_qs).toString(), u"2026-01-09"_qs);
    EXPECT_EQ(patch.value(u"paymentPeriodYears"_qs), QVariant(qint64(0)));
    EXPECT_EQ(patch.value(u"policyDurationYears"_qs), QVariant(qint64(999)));
    EXPECT_EQ(patch.value(u"sumInsured"_qs), QVariant(100.0));
    EXPECT_EQ(patch.value(u"annualPremium"_qs), QVariant(5000.5));
    EXPECT_TRUE(isNull(patch.value(u"totalPremium"_qs)));

    // No name is left between the separators, so the patch holds null and not an empty list.
    fields.beneficiaryText = u" 、,，"_qs;
    EXPECT_TRUE(isNull(Saving::updatePatch(fields).value(u"beneficiary"_qs)));
}

TEST(PolicyUpdatePatch, WhatTheUserDidNotTouchStaysAsStored)
{
    InsurancePolicy policy = storedPolicy();
    policy.beneficiaryParsed.reset();
    // Keeps the stored policy next to the fields as first shown. The patch needs both, because the
    // form text alone cannot tell that 1235 stands for an untouched 1234.56.
    InsurancePolicyEditStart start{.policy = policy, .shown = InsurancePolicyFormFields::forEditing(policy)};
    InsurancePolicyFormFields fields = start.shown;
    QVariantMap patch = Saving::updatePatch(fields, &start);
    // The whole amount on show sends the stored one; the raw beneficiary text and the two days the field
    // cannot show as stored are left to the server.
    EXPECT_EQ(patch.value(u"sumInsured"_qs), QVariant(1234.56));
    EXPECT_FALSE(patch.contains(u"beneficiary"_qs));
    EXPECT_FALSE(patch.contains(u"expiryDate"_qs));
    EXPECT_FALSE(patch.contains(u"nextRenewalDate"_qs));
    // This date is stored in the form in which the patch writes it, so sending it back untouched
    // changes nothing.
    EXPECT_EQ(patch.value(u"effectiveDate"_qs).toString(), u"2024-03-05"_qs);
    EXPECT_TRUE(isNull(patch.value(u"totalPremium"_qs)));
    // Twenty keys less the beneficiary and the two dates.
    EXPECT_EQ(patch.size(), 17);

    // Edited: the typed values go.
    fields.sumInsured = u"1236"_qs;
    fields.beneficiaryText = u"李娜"_qs;
    // The day in the form is the same as before, so comparing values would not reveal the edit.
    // The flag alone puts the expiry date into the patch, now without its time of day.
    start.expiryDateTouched = true;
    start.nextRenewalDateTouched = true;
    fields.nextRenewalDate = QDate(2027, 3, 5);
    patch = Saving::updatePatch(fields, &start);
    EXPECT_EQ(patch.value(u"sumInsured"_qs), QVariant(1236.0));
    EXPECT_EQ(patch.value(u"beneficiary"_qs).toStringList(), QStringList{u"李娜"_qs});
    EXPECT_EQ(patch.value(u"expiryDate"_qs).toString(), u"2054-03-05"_qs);
    EXPECT_EQ(patch.value(u"nextRenewalDate"_qs).toString(), u"2027-03-05"_qs);
    // With all three formerly omitted fields edited, the patch is complete again.
    EXPECT_EQ(patch.size(), 20);

    // Emptied: null over the stored amount; the sum typed back as shown sends the stored one again.
    fields.sumInsured = QString();
    EXPECT_TRUE(isNull(Saving::updatePatch(fields, &start).value(u"sumInsured"_qs)));
    // The match is made on the text as first shown, not on whether the field was ever edited.
    // Typing 1235 again therefore restores 1234.56 and does not store 1235.
    fields.sumInsured = u"1235"_qs;
    EXPECT_EQ(Saving::updatePatch(fields, &start).value(u"sumInsured"_qs), QVariant(1234.56));
}

TEST(PolicyCreation, OnlyPresentValuesAndNeverTheYearCounts)
{
    // The year counts stay out of the creation body and are returned by followUp as a map of their
    // own.
    InsurancePolicyFormFields fields = InsurancePolicyFormFields::forCreation(std::nullopt);
    fields.memberId = u"mem_1"_qs;
    fields.paymentPeriodYears = u"20"_qs;
    fields.beneficiaryText = u" 、 "_qs;
    fields.sumInsured = u" "_qs;
    fields.aiSummary = u"不会发送"_qs;
    const QVariantMap body = Saving::creation(fields).body();
    // Currency, source and the two reminder keys are present although the test sets none of them.
    // The blank amount and the beneficiary text without names are left out instead of being sent
    // as null, and the summary is left out even though it has text.
    EXPECT_THAT(body.keys(), UnorderedElementsAreArray(
                                 QStringList{u"memberId"_qs, u"policyType"_qs, u"currency"_qs, u"status"_qs,
                                             u"source"_qs, u"renewalReminderEnabled"_qs, u"reminderDaysBefore"_qs}));
    EXPECT_EQ(Saving::followUp(fields), (QVariantMap{{u"paymentPeriodYears"_qs, qint64(20)}}));

    fields.insurerId = u"ins_anlan"_qs;
    // A single space is not empty, so it is sent as the policy number, just as the patch sends a
    // blank product name.
    fields.policyNumber = u" "_qs;
    fields.beneficiaryText = u"A、B"_qs;
    fields.expiryDate = QDate(2050, 12, 31);
    fields.paymentFrequency = u"monthly"_qs;
    fields.totalPremium = u"1,000,000"_qs;
    // The 万 suffix multiplies by ten thousand, which makes this 120000 in the body.
    fields.sumInsured = u"12万"_qs;
    fields.notes = u"备注"_qs;
    fields.policyDurationYears = u"999"_qs;
    const QVariantMap full = Saving::creation(fields).body();
    EXPECT_EQ(full.value(u"insurerId"_qs).toString(), u"ins_anlan"_qs);
    EXPECT_EQ(full.value(u"policyNumber"_qs).toString(), u" "_qs);
    EXPECT_EQ(full.value(u"beneficiary"_qs).toStringList(), (QStringList{u"A"_qs, u"B"_qs}));
    EXPECT_EQ(full.value(u"expiryDate"_qs).toString(), u"2050-12-31"_qs);
    EXPECT_EQ(full.value(u"totalPremium"_qs).toDouble(), 1000000.0);
    EXPECT_EQ(full.value(u"sumInsured"_qs).toDouble(), 120000.0);
    EXPECT_FALSE(full.contains(u"effectiveDate"_qs));
    EXPECT_FALSE(full.contains(u"aiSummary"_qs));
    // The seven keys from before plus the eight fields filled in since. The two year counts and
    // the summary add nothing.
    EXPECT_EQ(full.size(), 15);
    EXPECT_EQ(Saving::followUp(fields),
              (QVariantMap{{u"paymentPeriodYears"_qs, qint64(20)}, {u"policyDurationYears"_qs, qint64(999)}}));
    // With both counts empty the map is empty too, so there is nothing left to send after the
    // creation.
    fields.paymentPeriodYears.clear();
    fields.policyDurationYears.clear();
    EXPECT_THAT(Saving::followUp(fields), IsEmpty());
}

} // namespace
