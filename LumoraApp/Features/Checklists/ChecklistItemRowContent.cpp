/*
 * Turns one checklist entry into texts, symbols and colour names that a row can draw as they are.
 * The constructor works out nearly everything once; the photo text and the move targets are
 * produced on reading. Priority badges come from a table shared by the rows and indexed by the
 * enum value. Equality compares the drawn values first and the category names last, since shared
 * names often settle that by pointer alone.
 */
#include "ChecklistItemRowContent.h"

#include "ChecklistSupport.h"

#include <array>
#include <tuple>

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
    // With no default case a compiler can warn about an enumerator left out; this return serves a
    // value outside the enum and treats it as normal.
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
    // Made once: every row of a list shows one of the four.
    static const std::array<ChecklistPriorityBadge, allChecklistPriorities.size()> badges = [] {
        std::array<ChecklistPriorityBadge, allChecklistPriorities.size()> made;
        // The enum value is the array index, so the priorities must be numbered from 0 without
        // gaps, or this would write past the end.
        for (ChecklistPriority each : allChecklistPriorities)
            made[std::size_t(each)] = {priorityOptionLabel(each), priorityHex(each)};
        return made;
    }();
    return badges[std::size_t(checklistPriorityFromRaw(priority).value_or(ChecklistPriority::normal))];
}

ChecklistItemRowContent ChecklistItemRowContent::sharingOptions(const ChecklistEntry &entry,
                                                                std::shared_ptr<const QStringList> categoryOptions)
{
    // Built with no names, so the constructor makes no private copy; the shared pointer is put in
    // afterwards. A null pointer is allowed and means no move targets.
    ChecklistItemRowContent content(entry, QStringList());
    content.m_categoryOptions = std::move(categoryOptions);
    return content;
}

ChecklistItemRowContent::ChecklistItemRowContent(const ChecklistEntry &entry, const QStringList &categoryOptions)
    : m_entryId(entry.id), m_content(entry.content), m_ownCategory(entry.category.value_or(QString())),
      m_categoryOptions(categoryOptions.isEmpty() ? nullptr : std::make_shared<const QStringList>(categoryOptions))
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
    // Keeps the member defaults from the header: an open circle in "textTertiary" and plain "text"
    // for the content.
    case ChecklistItemStatus::unchecked:
        break;
    }
    m_emoji = entry.emoji ? *entry.emoji : CLSupport::defaultEmoji(entry.category);
    m_quantity = entry.quantity.value_or(QString());
    // The namespace is spelled out because the class has a priorityBadge() getter without
    // arguments, which would hide the free function.
    const ChecklistPriorityBadge badge = lumora::priorityBadge(entry.priority);
    m_priorityBadge = badge.text;
    m_priorityColor = badge.color;
    m_hasPhoto = entry.photo && !entry.photo->isEmpty();
    m_photo = entry.photo.value_or(ChecklistPhotoText());
}

QStringList ChecklistItemRowContent::movableCategories() const
{
    QStringList names;
    if (!m_categoryOptions)
        return names;
    // With the options "Clothes", "Papers", "Food" and the own category "Papers", the result is
    // "Clothes", "Food".
    for (const QString &name : *m_categoryOptions) {
        if (name != m_ownCategory)
            names.append(name);
    }
    return names;
}

bool ChecklistItemRowContent::operator==(const ChecklistItemRowContent &other) const
{
    // std::tie compares by reference and copies no string. A new member that affects the row must
    // be added here, or two differing rows would count as equal.
    const auto fields = [](const ChecklistItemRowContent &content) {
        return std::tie(content.m_entryId, content.m_statusSymbol, content.m_statusColorRole, content.m_emoji,
                        content.m_content, content.m_contentColorRole, content.m_struckThrough, content.m_quantity,
                        content.m_priorityBadge, content.m_priorityColor, content.m_ownCategory, content.m_hasPhoto,
                        content.m_photo);
    };
    if (fields(*this) != fields(other))
        return false;
    if (m_categoryOptions == other.m_categoryOptions)
        return true;
    const QStringList none;
    // A missing list equals an empty one, matching what movableCategories() returns for both.
    return (m_categoryOptions ? *m_categoryOptions : none) ==
           (other.m_categoryOptions ? *other.m_categoryOptions : none);
}

} // namespace lumora
