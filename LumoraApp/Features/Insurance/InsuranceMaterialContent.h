#pragma once

#include "insurance/InsuranceMaterial.h"
#include "insurance/InsuranceOption.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// A parse state's tint (a theme colour's name) and symbol: parsed and failed have their own, any other
// state, "pending" included, the waiting ones.
QString insuranceMaterialStatusTint(const QString &parseStatus);
QString insuranceMaterialStatusSymbol(const QString &parseStatus);

// The four kinds of material the submit card offers, in order.
QList<InsuranceOption> insuranceMaterialTypeOptions();

// The body of a new material: the name and the text trimmed of blanks and line breaks, the text only
// when something is left, and the type twice ("mimeType" too).
QVariantMap insuranceMaterialBody(const QString &materialType, const QString &fileName, const QString &rawText);
// The submit button's rule: a name with something besides blanks (line breaks count as something).
bool insuranceMaterialNameGiven(const QString &fileName);

// The delete dialog's question about a material.
QString insuranceMaterialDeleteMessage(const InsuranceMaterial &material);

// One material's row in its parse state's group.
struct InsuranceMaterialRowContent {
    Q_GADGET
    QML_VALUE_TYPE(insuranceMaterialRowContent)
    Q_PROPERTY(QString materialId MEMBER materialId CONSTANT)
    Q_PROPERTY(QString typeIcon MEMBER typeIcon CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString linkedChip MEMBER linkedChip CONSTANT)
    Q_PROPERTY(QString statusSymbol MEMBER statusSymbol CONSTANT)
    Q_PROPERTY(QString statusTint MEMBER statusTint CONSTANT)
    Q_PROPERTY(QString metaLine MEMBER metaLine CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool hasText MEMBER hasText CONSTANT)
    Q_PROPERTY(bool showsViewPolicy MEMBER showsViewPolicy CONSTANT)
    Q_PROPERTY(bool showsManualEntry MEMBER showsManualEntry CONSTANT)
    Q_PROPERTY(bool showsCopyId MEMBER showsCopyId CONSTANT)
    Q_PROPERTY(bool copied MEMBER copied CONSTANT)

public:
    QString materialId;
    QString typeIcon;
    QString fileName;
    QString linkedChip; // "→ 产品"; empty: no chip
    QString statusSymbol;
    QString statusTint;
    QString metaLine;
    QString text; // the preview, or "(暂无文字内容)"
    bool hasText = false;
    bool showsViewPolicy = false;  // "查看保单" and "已入库"
    bool showsManualEntry = false; // "用这份原文录入保单"
    bool showsCopyId = false;      // "📋 复制 ID"
    bool copied = false;           // "已复制 ✓"

    bool operator==(const InsuranceMaterialRowContent &) const = default;

    static InsuranceMaterialRowContent make(const InsuranceMaterial &material, const std::optional<QString> &copiedId);
};

// One material's tile in the thumbnail card.
struct InsuranceMaterialTileContent {
    Q_GADGET
    QML_VALUE_TYPE(insuranceMaterialTileContent)
    Q_PROPERTY(QString materialId MEMBER materialId CONSTANT)
    Q_PROPERTY(QString typeIcon MEMBER typeIcon CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString statusSymbol MEMBER statusSymbol CONSTANT)
    Q_PROPERTY(QString statusTint MEMBER statusTint CONSTANT)

public:
    QString materialId;
    QString typeIcon;
    QString fileName;
    QString sizeText; // empty without a file size
    QString statusSymbol;
    QString statusTint;

    bool operator==(const InsuranceMaterialTileContent &) const = default;

    static InsuranceMaterialTileContent make(const InsuranceMaterial &material);
};

// What a tap on a tile does: open the linked policy, else open a full picture address in the browser,
// else show the notice.
struct InsuranceMaterialOpening {
    enum class Kind { policy, link, notice };
    Kind kind = Kind::notice;
    QString policyId;
    QUrl link;

    static InsuranceMaterialOpening of(const InsuranceMaterial &material);
};

} // namespace lumora
