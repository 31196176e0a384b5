/*
 * Maps the two checklist segments to and from their titles and keeps the tab's stack of opened
 * list ids. State changes before its signal goes out, so a QML binding that rereads a property
 * sees the new value.
 */
#include "ChecklistsRootViewModel.h"

namespace lumora {

QString rawValue(ChecklistsSegment segment)
{
    return segment == ChecklistsSegment::mine ? u"我的清单"_qs : u"模板库"_qs;
}

std::optional<ChecklistsSegment> checklistsSegmentFromRaw(QStringView raw)
{
    // Comparing with rawValue keeps the titles in one place; a changed title is recognised here
    // without an edit.
    for (const ChecklistsSegment segment : {ChecklistsSegment::mine, ChecklistsSegment::templates}) {
        if (raw == rawValue(segment))
            return segment;
    }
    return std::nullopt;
}

ChecklistsRootViewModel::ChecklistsRootViewModel(QObject *parent) : QObject(parent)
{
}

QStringList ChecklistsRootViewModel::segments() const
{
    return {rawValue(ChecklistsSegment::mine), rawValue(ChecklistsSegment::templates)};
}

void ChecklistsRootViewModel::setSegment(const QString &title)
{
    const std::optional<ChecklistsSegment> segment = checklistsSegmentFromRaw(title);
    // An unknown title and the segment already shown both stop here, so segmentChanged means a
    // real change.
    if (!segment || *segment == m_segment)
        return;
    m_segment = *segment;
    Q_EMIT segmentChanged();
}

QVariantList ChecklistsRootViewModel::pathValue() const
{
    QVariantList ids;
    for (const qint64 id : m_path)
        ids.append(int(id));
    return ids;
}

void ChecklistsRootViewModel::openList(qint64 id)
{
    m_path.append(id);
    Q_EMIT pathChanged();
}

void ChecklistsRootViewModel::pop()
{
    // QList::removeLast needs a non-empty list.
    if (m_path.isEmpty())
        return;
    m_path.removeLast();
    Q_EMIT pathChanged();
}

} // namespace lumora
