#include "Features/Tasks/TaskRowContent.h"

#include "util/DateUtils.h"

namespace lumora {

namespace {

constexpr qsizetype shownTagCount = 3;

} // namespace

TaskRowContent::TaskRowContent(const TodoTask &task, const QDateTime &now)
    : m_finished(task.isCompleted()), m_title(task.title), m_tags(task.tags.mid(0, shownTagCount)),
      m_unsynced(task.id.isEmpty())
{
    // A finished task's planned time no longer matters to the user, so it shows no date and is never late.
    if (!m_finished) {
        m_dateLabel = DateUtils::fmtDateShort(task.when, now);
        m_overdue = DateUtils::isOverdue(task.when, now);
    }
    if (const std::optional<Quadrant> quadrant = task.quadrant())
        m_quadrant = rawValue(*quadrant);
}

} // namespace lumora
