#include "ChecklistItemRowContent.h"

#include "ChecklistSupport.h"

namespace lumora {

namespace {

QString prioritySymbol(ChecklistPriority priority)
{
    switch (priority) {
    case ChecklistPriority::essential:
        return u"\u2605"_qs;
    case ChecklistPriority::important:
        return u"\u25C6"_qs;
    case ChecklistPriority::normal:
        return u"\u00B7"_qs;
    case ChecklistPriority::optional:
        return u"\u25CB"_qs;
    }
    return u"\u00B7"_qs;
}

QString priorityHex(ChecklistPriority priority)
{
    switch (priority) {
    case ChecklistPriority::essential:
        return u"#F26949"_qs;
    case ChecklistPriority::important:
        return u"#E89B3F"_qs;
    case ChecklistPriority::normal:
        return u"#8E8E93"_qs;
    case ChecklistPriority::optional:
        return u"#B5B5B5"_qs;
    }
    return u"#8E8E93"_qs;
}

} // namespace

QString priorityOptionLabel(ChecklistPriority priority)
{
    return prioritySymbol(priority) + u' ' + label(priority);
}

ChecklistPriorityBadge priorityBadge(const QString &priority)
{
    const ChecklistPriority value = checklistPriorityFromRaw(priority).value_or(ChecklistPriority::normal);
    return {priorityOptionLabel(value), priorityHex(value)};
}

ChecklistItemRowContent::ChecklistItemRowContent(const ChecklistEntry &entry, const QStringList &categoryOptions)
    : m_entryId(entry.id), m_content(entry.content)
{
    switch (entry.status()) {
    case ChecklistItemStatus::na:
        m_statusSymbol = u"minus.circle"_qs;
        m_statusColorRole = u"warning"_qs;
        m_contentColorRole = u"textSecondary"_qs;
        m_struckThrough = true;
        break;
    case ChecklistItemStatus::checked:
        m_statusSymbol = u"checkmark.circle.fill"_qs;
        m_statusColorRole = u"income"_qs;
        m_contentColorRole = u"textSecondary"_qs;
        break;
    case ChecklistItemStatus::unchecked:
        break;
    }
    m_emoji = entry.emoji ? *entry.emoji : CLSupport::defaultEmoji(entry.category);
    m_quantity = entry.quantity.value_or(QString());
    const ChecklistPriorityBadge badge = lumora::priorityBadge(entry.priority);
    m_priorityBadge = badge.text;
    m_priorityColor = badge.color;
    const QString own = entry.category.value_or(QString());
    for (const QString &name : categoryOptions) {
        if (name != own)
            m_movableCategories.append(name);
    }
    m_hasPhoto = entry.photo && !entry.photo->isEmpty();
    m_photo = entry.photo.value_or(QString());
}

} // namespace lumora
