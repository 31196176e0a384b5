/*
 * Turns insurance materials into what the views show, the request body for a new one, and the
 * action behind a tap. The row and tile builders take symbol and tint from the same two status
 * helpers, so a parse state looks alike in both. The results are plain values copied from the
 * record, so a changed material needs a new row or tile.
 */
#include "InsuranceMaterialContent.h"

#include "InsuranceMaterialImage.h"
#include "Services/WebLink.h"

#include <QLocale>

#include <algorithm>

namespace lumora {

QString insuranceMaterialStatusTint(const QString &parseStatus)
{
    if (parseStatus == u"parsed"_qs)
        return u"income"_qs;
    if (parseStatus == u"failed"_qs)
        return u"expense"_qs;
    return u"warning"_qs;
}

QString insuranceMaterialStatusSymbol(const QString &parseStatus)
{
    if (parseStatus == u"parsed"_qs)
        return u"checkmark.circle.fill"_qs;
    if (parseStatus == u"failed"_qs)
        return u"xmark.circle.fill"_qs;
    return u"clock.fill"_qs;
}

QList<InsuranceOption> insuranceMaterialTypeOptions()
{
    return {
        {u"text"_qs, u"📋 文字（OCR / 抄录）"_qs},
        {u"url"_qs, u"🔗 URL（保单详情页链接）"_qs},
        {u"pdf"_qs, u"📄 PDF（仅元数据）"_qs},
        {u"image"_qs, u"🖼️ 图片（仅元数据）"_qs},
    };
}

QVariantMap insuranceMaterialBody(const QString &materialType, const QString &fileName, const QString &rawText)
{
    QVariantMap body{
        {u"materialType"_qs, materialType},
        {u"filename"_qs, fileName.trimmed()},
        {u"mimeType"_qs, materialType},
    };
    // Text of nothing but whitespace leaves the key out altogether rather than sending it empty.
    if (const QString text = rawText.trimmed(); !text.isEmpty())
        body.insert(u"rawText"_qs, text);
    return body;
}

// Looks for one character that is no blank. An empty name has none and is refused; the full-width
// space U+3000 counts as a blank too, since its category is Separator_Space.
bool insuranceMaterialNameGiven(const QString &fileName)
{
    // Spaces and tabs are blanks; a line break is not.
    return std::any_of(fileName.cbegin(), fileName.cend(),
                       [](QChar c) { return c != u'\t' && c.category() != QChar::Separator_Space; });
}

QString insuranceMaterialDeleteMessage(const InsuranceMaterial &material)
{
    QString message = u"确定删除材料「"_qs + material.fileName + u"」？"_qs;
    if (material.policyId)
        message += u"它已关联到一张保单，保单本身会保留。"_qs;
    return message;
}

InsuranceMaterialRowContent InsuranceMaterialRowContent::make(const InsuranceMaterial &material,
                                                              const std::optional<QString> &copiedId)
{
    InsuranceMaterialRowContent row;
    row.materialId = material.id;
    row.typeIcon = material.typeIcon();
    row.fileName = material.fileName;
    if (material.linkedProduct && !material.linkedProduct->isEmpty())
        row.linkedChip = u"→ "_qs + *material.linkedProduct;
    row.statusSymbol = insuranceMaterialStatusSymbol(material.parseStatus);
    row.statusTint = insuranceMaterialStatusTint(material.parseStatus);
    row.metaLine = material.materialType + u" · "_qs + material.sizeText();
    // The time is shown in the device's zone, which can move the day: 16:30 UTC on 1 May reads
    // "5月2日 00:30" at UTC+8.
    if (material.uploadedAt)
        row.metaLine += u" · "_qs + QLocale().toString(material.uploadedAt->toLocalTime(), u"yyyy年M月d日 HH:mm"_qs);
    row.hasText = material.hasRawText;
    row.text = material.hasRawText ? material.preview : u"(暂无文字内容)"_qs;
    // A parsed state alone is not enough: without a policy id the button would have nothing to
    // open.
    row.showsViewPolicy = material.parseStatus == u"parsed"_qs && material.policyId && !material.policyId->isEmpty();
    // Never shown together with the policy button. A parsed material that lacks a policy id still
    // gets it, provided there is raw text to enter from.
    row.showsManualEntry = !row.showsViewPolicy && !material.rawText.isEmpty();
    row.showsCopyId = material.parseStatus == u"pending"_qs;
    row.copied = copiedId && *copiedId == material.id;
    return row;
}

InsuranceMaterialTileContent InsuranceMaterialTileContent::make(const InsuranceMaterial &material)
{
    InsuranceMaterialTileContent tile;
    tile.materialId = material.id;
    tile.typeIcon = material.typeIcon();
    tile.fileName = material.fileName;
    if (material.fileSize)
        tile.sizeText = material.sizeText();
    tile.statusSymbol = insuranceMaterialStatusSymbol(material.parseStatus);
    tile.statusTint = insuranceMaterialStatusTint(material.parseStatus);
    return tile;
}

InsuranceMaterialOpening InsuranceMaterialOpening::of(const InsuranceMaterial &material)
{
    // Starts as a notice, so a path below that finds no target simply falls through to the return.
    InsuranceMaterialOpening opening;
    // A linked policy wins even when the material also has a picture address.
    if (material.policyId && !material.policyId->isEmpty()) {
        opening.kind = Kind::policy;
        opening.policyId = *material.policyId;
        return opening;
    }
    if (const std::optional<QString> address = material.imageUrl()) {
        // Server paths stop here and end as a notice: they need the app's password, which a
        // browser would not send.
        if (InsuranceMaterialImage::fullAddress(*address)) {
            if (const std::optional<QUrl> link = webLink(*address)) {
                opening.kind = Kind::link;
                opening.link = *link;
            }
        }
    }
    return opening;
}

} // namespace lumora
