#pragma once

#include "InsurancePolicySaving.h"
#include "insurance/InsuranceOption.h"
#include "insurance/InsuranceRecords.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace lumora {

class InsuranceRootViewModel;

// The option lists of the policy form; only the frequency and insurer lists start with "未指定".
// A member reads 李娜（配偶）: the server's relation label when it sent one, else the table's.
QList<InsuranceOption> insurancePolicyMemberOptions(const QList<InsuranceMember> &members);
QList<InsuranceOption> insurancePolicyTypeOptions();
QList<InsuranceOption> insurancePolicyStatusOptions();
QList<InsuranceOption> insurancePolicyFrequencyOptions();
QList<InsuranceOption> insurancePolicyInsurerOptions(const QList<Insurer> &insurers);

// The policy form, for a new policy (pre-filled from a draft read out of a pasted text) or for
// changing the one given. Its values are taken once; the members and insurers it offers follow the
// tab's lists. The tab owns it and keeps it until its save has ended, so a save that ends after the
// form left the screen still tells the tab. It never closes itself.
class InsurancePolicyFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the insurance tab makes its policy forms")
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString memberId READ memberId WRITE setMemberId NOTIFY changed)
    Q_PROPERTY(QString policyType READ policyType WRITE setPolicyType NOTIFY changed)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(QString insurerId READ insurerId WRITE setInsurerId NOTIFY changed)
    Q_PROPERTY(QString insurerQuery READ insurerQuery WRITE setInsurerQuery NOTIFY changed)
    // Each { id, nameZh, nameEn ("" when none), chosen }, in the server's order.
    Q_PROPERTY(QVariantList insurerResults READ insurerResultList NOTIFY changed)
    Q_PROPERTY(QString policyNumber READ policyNumber WRITE setPolicyNumber NOTIFY changed)
    Q_PROPERTY(QString productName READ productName WRITE setProductName NOTIFY changed)
    Q_PROPERTY(QString policyholder READ policyholder WRITE setPolicyholder NOTIFY changed)
    Q_PROPERTY(QString insuredPerson READ insuredPerson WRITE setInsuredPerson NOTIFY changed)
    Q_PROPERTY(QString beneficiaryText READ beneficiaryText WRITE setBeneficiaryText NOTIFY changed)
    // QDates, or undefined for none.
    Q_PROPERTY(QVariant effectiveDate READ effectiveDateValue WRITE setEffectiveDateValue NOTIFY changed)
    Q_PROPERTY(QVariant expiryDate READ expiryDateValue WRITE setExpiryDateValue NOTIFY changed)
    Q_PROPERTY(QVariant nextRenewalDate READ nextRenewalDateValue WRITE setNextRenewalDateValue NOTIFY changed)
    Q_PROPERTY(QString paymentFrequency READ paymentFrequency WRITE setPaymentFrequency NOTIFY changed)
    Q_PROPERTY(QString paymentPeriodYears READ paymentPeriodYears WRITE setPaymentPeriodYears NOTIFY changed)
    Q_PROPERTY(QString policyDurationYears READ policyDurationYears WRITE setPolicyDurationYears NOTIFY changed)
    Q_PROPERTY(QString sumInsured READ sumInsured WRITE setSumInsured NOTIFY changed)
    Q_PROPERTY(QString annualPremium READ annualPremium WRITE setAnnualPremium NOTIFY changed)
    Q_PROPERTY(QString totalPremium READ totalPremium WRITE setTotalPremium NOTIFY changed)
    // The lines under the amount fields, "" while a field is empty or reads as an amount.
    Q_PROPERTY(QString sumInsuredError READ sumInsuredError NOTIFY changed)
    Q_PROPERTY(QString annualPremiumError READ annualPremiumError NOTIFY changed)
    Q_PROPERTY(QString totalPremiumError READ totalPremiumError NOTIFY changed)
    Q_PROPERTY(QString aiSummary READ aiSummary WRITE setAiSummary NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isDimmed READ isDimmed NOTIFY changed)
    Q_PROPERTY(bool showsMemberHint READ isDimmed NOTIFY changed)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(QVariantList memberOptions READ memberOptionList NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList typeOptions READ typeOptionList CONSTANT)
    Q_PROPERTY(QVariantList statusOptions READ statusOptionList CONSTANT)
    Q_PROPERTY(QVariantList frequencyOptions READ frequencyOptionList CONSTANT)
    Q_PROPERTY(QVariantList insurerOptions READ insurerOptionList NOTIFY optionsChanged)

public:
    // A policy edits it (a draft is then ignored); none creates one. `onSaved` runs after each save
    // that worked.
    InsurancePolicyFormViewModel(std::optional<InsurancePolicy> policy, const std::optional<InsuranceDraft> &draft,
                                 InsuranceRootViewModel *root, std::function<void()> onSaved);

    bool isEditing() const { return m_start.has_value(); }
    QString title() const { return isEditing() ? u"✏️ 编辑保单"_qs : u"➕ 手工录入保单"_qs; }
    const InsurancePolicyFormFields &fields() const { return m_fields; }

    QString memberId() const { return m_fields.memberId; }
    void setMemberId(const QString &value) { setText(m_fields.memberId, value); }
    QString policyType() const { return m_fields.policyType; }
    void setPolicyType(const QString &value) { setText(m_fields.policyType, value); }
    QString status() const { return m_fields.status; }
    void setStatus(const QString &value) { setText(m_fields.status, value); }
    QString insurerId() const { return m_fields.insurerId; }
    void setInsurerId(const QString &value) { setText(m_fields.insurerId, value); }
    QString insurerQuery() const { return m_insurerQuery; }
    void setInsurerQuery(const QString &value) { setText(m_insurerQuery, value); }
    const QList<Insurer> &insurerResults() const { return m_insurerResults; }
    QVariantList insurerResultList() const;
    QString policyNumber() const { return m_fields.policyNumber; }
    void setPolicyNumber(const QString &value) { setText(m_fields.policyNumber, value); }
    QString productName() const { return m_fields.productName; }
    void setProductName(const QString &value) { setText(m_fields.productName, value); }
    QString policyholder() const { return m_fields.policyholder; }
    void setPolicyholder(const QString &value) { setText(m_fields.policyholder, value); }
    QString insuredPerson() const { return m_fields.insuredPerson; }
    void setInsuredPerson(const QString &value) { setText(m_fields.insuredPerson, value); }
    QString beneficiaryText() const { return m_fields.beneficiaryText; }
    void setBeneficiaryText(const QString &value) { setText(m_fields.beneficiaryText, value); }
    void setEffectiveDate(std::optional<QDate> day);
    void setExpiryDate(std::optional<QDate> day);
    void setNextRenewalDate(std::optional<QDate> day);
    QVariant effectiveDateValue() const { return dayValue(m_fields.effectiveDate); }
    void setEffectiveDateValue(const QVariant &day) { setEffectiveDate(dayOf(day)); }
    QVariant expiryDateValue() const { return dayValue(m_fields.expiryDate); }
    void setExpiryDateValue(const QVariant &day) { setExpiryDate(dayOf(day)); }
    QVariant nextRenewalDateValue() const { return dayValue(m_fields.nextRenewalDate); }
    void setNextRenewalDateValue(const QVariant &day) { setNextRenewalDate(dayOf(day)); }
    QString paymentFrequency() const { return m_fields.paymentFrequency; }
    void setPaymentFrequency(const QString &value) { setText(m_fields.paymentFrequency, value); }
    QString paymentPeriodYears() const { return m_fields.paymentPeriodYears; }
    void setPaymentPeriodYears(const QString &value) { setText(m_fields.paymentPeriodYears, value); }
    QString policyDurationYears() const { return m_fields.policyDurationYears; }
    void setPolicyDurationYears(const QString &value) { setText(m_fields.policyDurationYears, value); }
    QString sumInsured() const { return m_fields.sumInsured; }
    void setSumInsured(const QString &value) { setText(m_fields.sumInsured, value); }
    QString annualPremium() const { return m_fields.annualPremium; }
    void setAnnualPremium(const QString &value) { setText(m_fields.annualPremium, value); }
    QString totalPremium() const { return m_fields.totalPremium; }
    void setTotalPremium(const QString &value) { setText(m_fields.totalPremium, value); }
    QString sumInsuredError() const { return amountProblems().sumInsured.value_or(QString()); }
    QString annualPremiumError() const { return amountProblems().annualPremium.value_or(QString()); }
    QString totalPremiumError() const { return amountProblems().totalPremium.value_or(QString()); }
    QString aiSummary() const { return m_fields.aiSummary; }
    void setAiSummary(const QString &value) { setText(m_fields.aiSummary, value); }
    QString notes() const { return m_fields.notes; }
    void setNotes(const QString &value) { setText(m_fields.notes, value); }

    bool saving() const { return m_saving; }
    QString errorText() const { return m_errorText.value_or(QString()); }
    // Not saving, a member chosen and a type.
    bool canSave() const;
    // No member chosen: the button at half opacity and the hint "请先选择关联成员".
    bool isDimmed() const { return m_fields.memberId.isEmpty(); }
    // The query is more than blanks.
    bool canSearch() const;
    QString saveTitle() const { return m_saving ? u"保存中…"_qs : u"保存"_qs; }
    // The id of the policy this form created, once it has.
    const std::optional<QString> &createdId() const { return m_createdId; }

    QList<InsuranceOption> memberOptions() const;
    QList<InsuranceOption> insurerOptions() const;
    QVariantList memberOptionList() const;
    QVariantList typeOptionList() const;
    QVariantList statusOptionList() const;
    QVariantList frequencyOptionList() const;
    QVariantList insurerOptionList() const;

    // The buttons.
    Q_INVOKABLE void startSearch();
    Q_INVOKABLE void startSave();
    // A tap on a search result: it becomes the insurer, the results go, its name fills the query.
    Q_INVOKABLE void chooseInsurer(const QString &insurerId);

    // Nothing for a query of white space; else the server's matches, or the failure in the message
    // line. Never throws.
    QCoro::Task<> searchInsurer();
    // Creates the policy (then sends its year counts) or updates it; once this form has created its
    // policy, a further save updates that one. Sends nothing while an amount field reads as no amount.
    // Never throws.
    QCoro::Task<> save();
    // The form has left the screen: goes once no save is waiting.
    void release();

Q_SIGNALS:
    void changed();
    void optionsChanged();

private:
    static QVariant dayValue(const std::optional<QDate> &day) { return day ? QVariant(*day) : QVariant(); }
    static std::optional<QDate> dayOf(const QVariant &value);
    InsurancePolicyAmountProblems amountProblems() const { return InsurancePolicySaving::amountProblems(m_fields); }
    void setText(QString &field, const QString &value);
    void setDay(std::optional<QDate> &field, bool &touched, std::optional<QDate> day);

    QPointer<InsuranceRootViewModel> m_root;
    std::function<void()> m_onSaved;
    std::optional<InsurancePolicyEditStart> m_start;
    InsurancePolicyFormFields m_fields;
    bool m_effectiveDateTouched = false;
    bool m_expiryDateTouched = false;
    bool m_nextRenewalDateTouched = false;
    QString m_insurerQuery;
    QList<Insurer> m_insurerResults;
    bool m_saving = false;
    OpenCreates m_openCreates;
    bool m_released = false;
    std::optional<QString> m_createdId;
    std::optional<QString> m_errorText;
};

} // namespace lumora
