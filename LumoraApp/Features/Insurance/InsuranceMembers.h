#pragma once

#include "Components/KeyedListModel.h"
#include "InsuranceRootViewModel.h"
#include "insurance/InsuranceRecords.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One member's card of the members section. (The overview's member card is another one.)
struct InsuranceMemberRowContent {
    Q_GADGET
    QML_VALUE_TYPE(insuranceMemberRowContent)
    Q_PROPERTY(QString memberId MEMBER memberId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString relationLabel MEMBER relationLabel CONSTANT)
    Q_PROPERTY(QString relationColor MEMBER relationColor CONSTANT)
    Q_PROPERTY(QString birthDate MEMBER birthDate CONSTANT)
    Q_PROPERTY(QString ageText MEMBER ageText CONSTANT)
    Q_PROPERTY(QString policyCountText MEMBER policyCountText CONSTANT)
    Q_PROPERTY(QString notes MEMBER notes CONSTANT)

public:
    QString memberId;
    QString name;
    QString relationLabel;
    QString relationColor;
    QString birthDate;       // as stored; empty: no birth date shown
    QString ageText;         // whole years and " 岁", below zero for a day to come; empty: unknown
    QString policyCountText; // "n 张保单"
    QString notes;           // empty: no notes row

    bool operator==(const InsuranceMemberRowContent &) const = default;

    static InsuranceMemberRowContent make(const InsuranceMember &member, const QList<InsurancePolicy> &policies,
                                          const QDateTime &now);
};

// The members section: one card per member of the tab, in its order, keyed by the member's id (role
// "card"); ages follow the app's clock. Adding, editing and deleting go back to the tab.
class InsuranceMembersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(bool hasMembers READ hasMembers NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *cards READ cards CONSTANT)

public:
    explicit InsuranceMembersViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    void setRoot(InsuranceRootViewModel *root);
    bool hasMembers() const { return m_cards.rowCount() > 0; }
    KeyedListModel *cards() { return &m_cards; }
    QList<InsuranceMemberRowContent> cardContents() const;

    Q_INVOKABLE void addMember();
    Q_INVOKABLE void editMember(const QString &memberId);
    Q_INVOKABLE void deleteMember(const QString &memberId);

Q_SIGNALS:
    void rootChanged();
    void changed();

private:
    void rebuild();
    const InsuranceMember *member(const QString &memberId) const;

    QPointer<InsuranceRootViewModel> m_root;
    QMetaObject::Connection m_tick;
    KeyedListModel m_cards{{"card"}};
};

} // namespace lumora
