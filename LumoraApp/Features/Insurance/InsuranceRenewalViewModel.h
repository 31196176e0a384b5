#pragma once

#include "InsuranceRenewalPlan.h"
#include "InsuranceRootViewModel.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The renewal calendar section: the plan of the tab's enriched policies, worked out again when the
// tab's lists change and when a new day begins on the app's clock. Taps go back to the tab.
class InsuranceRenewalViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QVariantList tiles READ tileList NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QVariantList tierCards READ tierCardList NOTIFY changed)
    Q_PROPERTY(QString gridTitle READ gridTitle NOTIFY changed)
    Q_PROPERTY(QVariantList months READ monthList NOTIFY changed)
    Q_PROPERTY(QString monthCardTitle READ monthCardTitle NOTIFY changed)
    Q_PROPERTY(QVariantList monthRows READ monthRowList NOTIFY changed)

public:
    explicit InsuranceRenewalViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    void setRoot(InsuranceRootViewModel *root);

    const InsuranceRenewalPlan &plan() const { return m_plan; }
    bool isEmpty() const { return m_plan.isEmpty(); }
    QString gridTitle() const { return m_plan.gridTitle(); }
    QString monthCardTitle() const { return m_plan.monthCardTitle(); }
    QVariantList tileList() const;
    QVariantList tierCardList() const;
    QVariantList monthList() const;
    QVariantList monthRowList() const;

    Q_INVOKABLE void openPolicy(const QString &policyId);

Q_SIGNALS:
    void rootChanged();
    void changed();

private:
    void rebuild();
    void clockTicked();

    QPointer<InsuranceRootViewModel> m_root;
    InsuranceRenewalPlan m_plan;
    QDate m_planDay;
};

} // namespace lumora
