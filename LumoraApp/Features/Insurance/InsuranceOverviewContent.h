#pragma once

#include "Components/KeyedListModel.h"
#include "insurance/InsuranceOverview.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// Tints below are a theme colour's name ("income", "expense", "text") or a fixed "#RRGGBB" text.

struct InsuranceOverviewTile {
    Q_GADGET
    QML_VALUE_TYPE(insuranceOverviewTile)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)

public:
    QString label;
    QString value;
    QString tint;
    QString caption;

    bool operator==(const InsuranceOverviewTile &) const = default;
};

// One policy type of the distribution card.
struct InsuranceTypeRow {
    Q_GADGET
    QML_VALUE_TYPE(insuranceTypeRow)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)

public:
    QString type;
    QString icon;
    QString label;
    QString color;
    QString countText;
    QString amountText;

    bool operator==(const InsuranceTypeRow &) const = default;
};

// A key policy type's line on a member card: the amount covered, or the gap mark.
struct InsuranceCoverageCell {
    Q_GADGET
    QML_VALUE_TYPE(insuranceCoverageCell)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString icon;
    QString label;
    QString text;
    QString tint;

    bool operator==(const InsuranceCoverageCell &) const = default;
};

// One family member's card.
struct InsuranceMemberCardContent {
    Q_GADGET
    QML_VALUE_TYPE(insuranceMemberCardContent)
    Q_PROPERTY(QString memberId MEMBER memberId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString relationLabel MEMBER relationLabel CONSTANT)
    Q_PROPERTY(QString relationColor MEMBER relationColor CONSTANT)
    Q_PROPERTY(QString birthDate MEMBER birthDate CONSTANT)
    Q_PROPERTY(QString policyCountText MEMBER policyCountText CONSTANT)
    Q_PROPERTY(QVariantList cells READ cellList CONSTANT)
    Q_PROPERTY(QString gapSentence MEMBER gapSentence CONSTANT)

public:
    QString memberId;
    QString name;
    QString relationLabel;
    QString relationColor;
    QString birthDate; // empty: no birth date shown
    QString policyCountText;
    QList<InsuranceCoverageCell> cells;
    QStringList gapLabels;
    QString gapSentence; // empty: none shown

    QVariantList cellList() const;
    bool operator==(const InsuranceMemberCardContent &) const = default;

    static InsuranceMemberCardContent make(const InsuranceOverview::MemberCard &card);
};

// One alert of the advice card.
struct InsuranceAlertRow {
    Q_GADGET
    QML_VALUE_TYPE(insuranceAlertRow)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString policyId MEMBER policyId CONSTANT)

public:
    QString icon;
    QString title;
    QString policyId; // empty: the row opens nothing

    bool operator==(const InsuranceAlertRow &) const = default;
};

// What the overview section shows, worked out from the server's overview (none before the first
// load) and the tab's member list; the section itself only lays it out. Member cards are rows of
// `memberCards` (role "card"), keyed by the member's id.
class InsuranceOverviewContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the insurance tab makes its overview")
    Q_PROPERTY(QVariantList tiles READ tileList NOTIFY changed)
    Q_PROPERTY(bool showsTypeCard READ showsTypeCard NOTIFY changed)
    Q_PROPERTY(QVariantList typeRows READ typeRowList NOTIFY changed)
    Q_PROPERTY(bool hasMembers READ hasMembers NOTIFY changed)
    Q_PROPERTY(bool showsNoCoverage READ showsNoCoverage NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *memberCards READ memberCards CONSTANT)
    Q_PROPERTY(bool showsAdviceCard READ showsAdviceCard NOTIFY changed)
    Q_PROPERTY(QString adviceText READ adviceText NOTIFY changed)
    Q_PROPERTY(QVariantList alertRows READ alertRowList NOTIFY changed)

public:
    explicit InsuranceOverviewContent(QObject *parent = nullptr);

    void update(const std::optional<InsuranceOverview> &overview, const QList<InsuranceMember> &members);

    // Alerts whose type is exactly "renewal".
    int renewalAlertCount() const { return m_renewalAlertCount; }
    const QList<InsuranceOverviewTile> &tiles() const { return m_tiles; }
    bool showsTypeCard() const { return !m_typeRows.isEmpty(); }
    // By type value in byte order.
    const QList<InsuranceTypeRow> &typeRows() const { return m_typeRows; }
    // The tab's member list is not empty; without members the card asks for the first one.
    bool hasMembers() const { return m_hasMembers; }
    // "暂无保障数据" after the member cards: no overview, or one without member cards.
    bool showsNoCoverage() const { return m_showsNoCoverage; }
    KeyedListModel *memberCards() { return &m_memberCards; }
    QList<InsuranceMemberCardContent> memberCardContents() const;
    bool showsAdviceCard() const { return m_showsAdviceCard; }
    // Empty: no advice text on the card.
    QString adviceText() const { return m_adviceText; }
    const QList<InsuranceAlertRow> &alertRows() const { return m_alertRows; }

    QVariantList tileList() const;
    QVariantList typeRowList() const;
    QVariantList alertRowList() const;

Q_SIGNALS:
    void changed();

private:
    int m_renewalAlertCount = 0;
    QList<InsuranceOverviewTile> m_tiles;
    QList<InsuranceTypeRow> m_typeRows;
    bool m_hasMembers = false;
    bool m_showsNoCoverage = false;
    KeyedListModel m_memberCards{{"card"}};
    bool m_showsAdviceCard = false;
    QString m_adviceText;
    QList<InsuranceAlertRow> m_alertRows;
};

// "¥" and the amount in the insurance screens' money form; ¥— without an amount.
QString insuranceMoneyText(std::optional<double> amount);

} // namespace lumora
