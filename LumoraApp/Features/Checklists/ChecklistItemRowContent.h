#pragma once

#include "checklists/ChecklistRecords.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora {

// What one entry row of a checklist shows: the status icon, the emoji, the text with its style, the
// quantity, the priority badge and the categories its context menu may move it to. Colours are
// named by their theme role ("income", "warning", ...) or, for the badge, as hex texts; the row only
// lays them out.
//
// The move targets come from one list of names that every row of a list shares and reads when asked
// (the menu reads them when it opens): a change of the names, as when groups trade places, touches
// no row.
class ChecklistItemRowContent {
    Q_GADGET
    QML_VALUE_TYPE(checklistItemRowContent)
    Q_PROPERTY(qint64 entryId READ entryId CONSTANT)
    Q_PROPERTY(QString statusSymbol READ statusSymbol CONSTANT)
    Q_PROPERTY(QString statusColorRole READ statusColorRole CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(QString contentColorRole READ contentColorRole CONSTANT)
    Q_PROPERTY(bool struckThrough READ struckThrough CONSTANT)
    Q_PROPERTY(QString quantity READ quantity CONSTANT)
    Q_PROPERTY(QString priorityBadge READ priorityBadge CONSTANT)
    Q_PROPERTY(QString priorityColor READ priorityColor CONSTANT)
    Q_PROPERTY(QStringList movableCategories READ movableCategories CONSTANT)
    Q_PROPERTY(bool hasPhoto READ hasPhoto CONSTANT)
    Q_PROPERTY(QString photo READ photo CONSTANT)

public:
    ChecklistItemRowContent() = default;
    // categoryOptions: the names the list offers as move targets, in their order.
    ChecklistItemRowContent(const ChecklistEntry &entry, const QStringList &categoryOptions);
    // The same with the list's shared names, which may change after the row is made.
    static ChecklistItemRowContent sharingOptions(const ChecklistEntry &entry,
                                                  std::shared_ptr<const QStringList> categoryOptions);

    qint64 entryId() const { return m_entryId; }
    // "minus.circle" (not needed wins over ticked), "checkmark.circle.fill" or "circle".
    QString statusSymbol() const { return m_statusSymbol; }
    QString statusColorRole() const { return m_statusColorRole; }
    // The entry's own emoji, even an empty one; the category's default only when it has none.
    QString emoji() const { return m_emoji; }
    QString content() const { return m_content; }
    QString contentColorRole() const { return m_contentColorRole; }
    // Only a not-needed entry; a ticked one is dimmed, not struck.
    bool struckThrough() const { return m_struckThrough; }
    // Empty when the entry has none or an empty one: the row then shows no line for it.
    QString quantity() const { return m_quantity; }
    // Symbol, one blank, label: "★ 必备"; an unknown priority reads as "· 普通".
    QString priorityBadge() const { return m_priorityBadge; }
    QString priorityColor() const { return m_priorityColor; }
    // The options as they are now, without the entry's own category (without the empty name for an
    // entry without one).
    QStringList movableCategories() const;
    bool hasPhoto() const { return m_hasPhoto; }
    // The stored data URL, empty when there is none; the row decodes it for the thumbnail. Made a text
    // only when read, by the rows that are drawn.
    QString photo() const { return m_photo.toString(); }

    // Rows sharing one list of names are equal in it; otherwise the names are compared.
    bool operator==(const ChecklistItemRowContent &other) const;

private:
    qint64 m_entryId = 0;
    QString m_statusSymbol = u"circle"_qs;
    QString m_statusColorRole = u"textTertiary"_qs;
    QString m_emoji;
    QString m_content;
    QString m_contentColorRole = u"text"_qs;
    bool m_struckThrough = false;
    QString m_quantity;
    QString m_priorityBadge;
    QString m_priorityColor;
    QString m_ownCategory;
    std::shared_ptr<const QStringList> m_categoryOptions; // none: no options
    bool m_hasPhoto = false;
    ChecklistPhotoText m_photo;
};

// The badge of a raw priority text: symbol and label joined by one blank, and its colour as hex.
struct ChecklistPriorityBadge {
    QString text;
    QString color;

    bool operator==(const ChecklistPriorityBadge &) const = default;
};
ChecklistPriorityBadge priorityBadge(const QString &priority);
// "★ 必备" ... "○ 可选", as the add-item sheet's picker shows each priority.
QString priorityOptionLabel(ChecklistPriority priority);

} // namespace lumora
