#pragma once

#include "Components/KeyedListModel.h"
#include "InsuranceRootViewModel.h"
#include "insurance/InsuranceOption.h"
#include "insurance/InsuranceRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// A label and its value on a policy card; the tint is a theme colour's name or "#RRGGBB".
struct InsuranceMetaCell {
    Q_GADGET
    QML_VALUE_TYPE(insuranceMetaCell)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString label;
    QString value;
    QString tint;

    bool operator==(const InsuranceMetaCell &) const = default;
};

// One policy's card in the library.
struct InsurancePolicyCardContent {
    Q_GADGET
    QML_VALUE_TYPE(insurancePolicyCardContent)
    Q_PROPERTY(QString policyId MEMBER policyId CONSTANT)
    Q_PROPERTY(QString typeIcon MEMBER typeIcon CONSTANT)
    Q_PROPERTY(QString typeColor MEMBER typeColor CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QVariantList cells READ cellList CONSTANT)
    Q_PROPERTY(QString renewalDate MEMBER renewalDate CONSTANT)
    Q_PROPERTY(QString frequencyText MEMBER frequencyText CONSTANT)

public:
    QString policyId;
    QString typeIcon;
    QString typeColor;
    QString title;
    QString subtitle;
    QList<InsuranceMetaCell> cells; // 险种, 被保人, 保额, 年缴, 续费日, 状态
    QString renewalDate;            // as stored; empty for none
    QString frequencyText;          // empty: no frequency chip

    QVariantList cellList() const;
    bool operator==(const InsurancePolicyCardContent &) const = default;

    static InsurancePolicyCardContent make(const InsurancePolicy &policy);
};

// The library's filters, in their pickers' order: "全部…" (the empty value) first.
QList<InsuranceOption> insuranceMemberOptions(const QList<InsuranceMember> &members);
QList<InsuranceOption> insuranceTypeOptions();
QList<InsuranceOption> insuranceStatusOptions();

// The policies that pass the three filters, compared exactly, in the order given; an absent or empty
// filter passes every policy.
QList<InsurancePolicy> filteredInsurancePolicies(const QList<InsurancePolicy> &policies,
                                                 const std::optional<QString> &memberFilter, const QString &typeFilter,
                                                 const QString &statusFilter);

// The policy library: the tab's enriched policies under its member filter and the library's own type
// and status filters, which start empty each time the section is built. Cards are rows of `cards`
// (role "card") keyed by the policy's id. Every action goes back to the tab.
class InsurancePolicyListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QString memberFilter READ memberBinding NOTIFY changed)
    Q_PROPERTY(QString typeFilter READ typeFilter NOTIFY changed)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY changed)
    Q_PROPERTY(QVariantList memberOptions READ memberOptionList NOTIFY changed)
    Q_PROPERTY(QVariantList typeOptions READ typeOptionList CONSTANT)
    Q_PROPERTY(QVariantList statusOptions READ statusOptionList CONSTANT)
    Q_PROPERTY(bool hasFilter READ hasFilter NOTIFY changed)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(QString emptyButton READ emptyButton NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *cards READ cards CONSTANT)

public:
    explicit InsurancePolicyListViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    // Takes the tab's lists and member filter, now and at each change.
    void setRoot(InsuranceRootViewModel *root);
    // The inputs as the tab hands them over.
    void update(QList<InsurancePolicy> policies, QList<InsuranceMember> members, std::optional<QString> memberFilter);

    // The member picker's side of the tab's filter: none reads as "".
    QString memberBinding() const { return m_memberFilter.value_or(QString()); }
    QString typeFilter() const { return m_typeFilter; }
    QString statusFilter() const { return m_statusFilter; }
    const QList<InsuranceOption> &memberOptions() const { return m_memberOptions; }
    bool hasFilter() const;
    const QList<InsurancePolicy> &filtered() const { return m_filtered; }
    QList<InsurancePolicyCardContent> cardContents() const;
    KeyedListModel *cards() { return &m_cards; }
    bool showsEmpty() const { return m_filtered.isEmpty(); }
    // The empty card: no match, or no policies at all.
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyButton() const;

    QVariantList memberOptionList() const;
    QVariantList typeOptionList() const;
    QVariantList statusOptionList() const;

    // The pickers: "" stores no member filter.
    Q_INVOKABLE void chooseMember(const QString &memberId);
    Q_INVOKABLE void chooseType(const QString &type);
    Q_INVOKABLE void chooseStatus(const QString &status);
    Q_INVOKABLE void clearFilters();
    // The empty card's button, judged by the policies at the moment of the tap.
    Q_INVOKABLE void emptyButtonTapped();

    Q_INVOKABLE void openPolicy(const QString &policyId);
    Q_INVOKABLE void editPolicy(const QString &policyId);
    Q_INVOKABLE void deletePolicy(const QString &policyId);

Q_SIGNALS:
    void rootChanged();
    void changed();

private:
    void takeRootLists();
    void setMemberFilter(std::optional<QString> memberId);
    void refilter();
    const InsurancePolicy *shownPolicy(const QString &policyId) const;

    QPointer<InsuranceRootViewModel> m_root;
    QList<InsurancePolicy> m_policies;
    std::optional<QString> m_memberFilter;
    QString m_typeFilter;
    QString m_statusFilter;
    QList<InsuranceOption> m_memberOptions;
    QList<InsurancePolicy> m_filtered;
    KeyedListModel m_cards{{"card"}};
};

} // namespace lumora
