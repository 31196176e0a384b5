#pragma once

#include "Components/LoadGate.h"
#include "InsuranceOverviewContent.h"
#include "InsuranceRootViewModel.h"
#include "insurance/InsuranceRecords.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The four tabs of a policy's detail, in the picker's order. The raw value is the case name.
enum class InsuranceDetailTab { basic, coverage, beneficiary, notes };

QList<InsuranceDetailTab> insuranceDetailTabs();
QString rawValue(InsuranceDetailTab tab);
// Only the four raw values, case counting.
std::optional<InsuranceDetailTab> insuranceDetailTab(const QString &rawValue);
QString title(InsuranceDetailTab tab);

// A caption and its value on the basic tab.
struct InsuranceInfoLine {
    Q_GADGET
    QML_VALUE_TYPE(insuranceInfoLine)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString label;
    QString value;

    bool operator==(const InsuranceInfoLine &) const = default;
};

// One line of cover on the coverage tab; empty texts are not shown.
struct InsuranceCoverageLine {
    Q_GADGET
    QML_VALUE_TYPE(insuranceCoverageLine)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString extra MEMBER extra CONSTANT)

public:
    QString name;
    QString amountText;
    QString detail;
    QString extra;

    bool operator==(const InsuranceCoverageLine &) const = default;
};

// What the detail page shows of a fetched policy, with the tab's members and insurers naming the
// member and the insurer where the server joined in no name. Texts that are empty are not shown.
struct InsurancePolicyDetailContent {
    Q_GADGET
    QML_VALUE_TYPE(insurancePolicyDetailContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tileList CONSTANT)
    Q_PROPERTY(QString renewalDate MEMBER renewalDate CONSTANT)
    Q_PROPERTY(QString renewalText MEMBER renewalText CONSTANT)
    Q_PROPERTY(QVariantList basicRows READ basicRowList CONSTANT)
    Q_PROPERTY(QVariantList mainCoverage READ mainCoverageList CONSTANT)
    Q_PROPERTY(QVariantList supplementaryCoverage READ supplementaryCoverageList CONSTANT)
    Q_PROPERTY(bool showsCoverageEmpty READ showsCoverageEmpty CONSTANT)
    Q_PROPERTY(QStringList beneficiaries MEMBER beneficiaries CONSTANT)
    Q_PROPERTY(QString beneficiaryRaw MEMBER beneficiaryRaw CONSTANT)
    Q_PROPERTY(QString notes MEMBER notes CONSTANT)
    Q_PROPERTY(QString aiSummary MEMBER aiSummary CONSTANT)
    Q_PROPERTY(QStringList riskFlags MEMBER riskFlags CONSTANT)
    Q_PROPERTY(bool showsNotesEmpty READ showsNotesEmpty CONSTANT)

public:
    QString memberName;
    QString insurerName;
    QString title;
    QString subtitle;
    QList<InsuranceOverviewTile> tiles;
    QString renewalDate; // as stored, for the badge
    QString renewalText; // "下次续费 " and the day; empty without one
    QList<InsuranceInfoLine> basicRows;
    QList<InsuranceCoverageLine> mainCoverage;
    QList<InsuranceCoverageLine> supplementaryCoverage;
    QStringList beneficiaries;
    QString beneficiaryRaw; // "原始字段：" and the stored text; empty without one
    QString notes;
    QString aiSummary;
    QStringList riskFlags; // each "• " and the flag

    bool showsCoverageEmpty() const { return mainCoverage.isEmpty() && supplementaryCoverage.isEmpty(); }
    bool showsNotesEmpty() const { return notes.isEmpty() && aiSummary.isEmpty() && riskFlags.isEmpty(); }
    QVariantList tileList() const;
    QVariantList basicRowList() const;
    QVariantList mainCoverageList() const;
    QVariantList supplementaryCoverageList() const;
    bool operator==(const InsurancePolicyDetailContent &) const = default;

    static InsurancePolicyDetailContent make(const InsurancePolicy &policy, const QList<InsuranceMember> &members,
                                             const QList<Insurer> &insurers);
};

// One pushed policy detail: it fetches its policy when it comes on screen, at each change of the
// tab's change counter and on "刷新". Only the newest load's outcome is applied. Once a policy is
// shown it stays shown: a failed later load keeps it.
class InsurancePolicyDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QString policyId READ policyId WRITE setPolicyId NOTIFY policyIdChanged)
    // "loading", "failed" or "shown".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QVariantList tabs READ tabList CONSTANT)
    Q_PROPERTY(lumora::InsurancePolicyDetailContent content READ content NOTIFY changed)

public:
    explicit InsurancePolicyDetailViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    void setRoot(InsuranceRootViewModel *root);
    QString policyId() const { return m_policyId; }
    void setPolicyId(const QString &id);
    QString state() const;
    // From creation until the first answer, then during each newer load.
    bool isLoading() const { return !m_gate.hasFinished() || m_gate.isLoading(); }
    QString errorText() const { return m_errorText.value_or(QString()); }
    const std::optional<InsurancePolicy> &policy() const { return m_policy; }
    QString tab() const { return rawValue(m_tab); }
    void setTab(const QString &rawValue);
    QVariantList tabList() const;
    const InsurancePolicyDetailContent &content() const { return m_content; }

    // A new load, not waited for: the page coming on screen and "刷新".
    Q_INVOKABLE void refresh();
    QCoro::Task<> load();
    // The menu: nothing before a policy is loaded.
    Q_INVOKABLE void editPolicy();
    Q_INVOKABLE void deletePolicy();

Q_SIGNALS:
    void rootChanged();
    void policyIdChanged();
    void changed();
    void tabChanged();

private:
    void updateContent();

    QPointer<InsuranceRootViewModel> m_root;
    QString m_policyId;
    LoadGate m_gate;
    std::optional<InsurancePolicy> m_policy;
    std::optional<QString> m_errorText;
    InsuranceDetailTab m_tab = InsuranceDetailTab::basic;
    InsurancePolicyDetailContent m_content;
};

} // namespace lumora
