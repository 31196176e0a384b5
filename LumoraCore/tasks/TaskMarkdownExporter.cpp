/*
 * Writes the to-do records as Markdown by appending to one shared list of lines, which is joined
 * at the end. Each area gathers its unarchived projects, then come the unarchived projects without
 * an area, then the tasks without a project. A section is written only if at least one task
 * belongs to its projects. The section decides whether deadlines and notes are shown, and passes
 * that choice down to each task.
 */
#include "tasks/TaskMarkdownExporter.h"

#include "util/DateUtils.h"

#include <QStringList>

#include <algorithm>

namespace lumora {

namespace {

QString pad2(int n)
{
    // Pads a single digit: 7 gives "07", 12 stays "12".
    return n > 9 ? QString::number(n) : u'0' + QString::number(n);
}

QString dayText(QDate day)
{
    return QString::number(day.year()) % u'-' % pad2(day.month()) % u'-' % pad2(day.day());
}

QString timestamp(const QDateTime &now)
{
    const Calendar calendar = DateUtils::currentCalendar();
    const QTime clock = calendar.clockTime(now);
    // Seconds are dropped, not rounded: 09:05:59 reads "09:05".
    return dayText(calendar.day(now)) % u' ' % pad2(clock.hour()) % u':' % pad2(clock.minute());
}

bool isEmpty(const std::optional<QString> &text)
{
    // Absent and empty texts count the same throughout the export.
    return !text || text->isEmpty();
}

// The task's quadrant in bold, "**Q1**" to "**Q4**". Stricter than the task's own quadrant: only the
// four exact high/low pairs have one.
QString boldQuadrant(const TodoTask &task)
{
    // Past this check both texts are present, which the dereferences below rely on.
    if (isEmpty(task.importance) || isEmpty(task.urgency))
        return {};
    const QString &importance = *task.importance;
    const QString &urgency = *task.urgency;
    if (importance == u"high" && urgency == u"high")
        return u"**Q1**"_qs;
    if (importance == u"high" && urgency == u"low")
        return u"**Q2**"_qs;
    if (importance == u"low" && urgency == u"high")
        return u"**Q3**"_qs;
    if (importance == u"low" && urgency == u"low")
        return u"**Q4**"_qs;
    return {};
}

// "今天", "明天", "昨天" or month/day of a timestamp, or of a text that starts with a day key; the
// empty text for anything else.
QString fmtDateShort(const std::optional<QString> &text, const QDateTime &now)
{
    if (DateUtils::parseISO(text))
        return DateUtils::fmtDateShort(text, now);
    // A text that is no full timestamp but starts with a day key is replaced by the instant its
    // day begins, so both forms end in the same formatter.
    if (const std::optional<QDateTime> dayStart = DateUtils::parseDay(text))
        return DateUtils::fmtDateShort(DateUtils::toISO(*dayStart), now);
    return {};
}

struct TaskSwitches {
    bool deadline = false;
    bool notes = false;
};

void appendTask(const TodoTask &task, QStringList &lines, const QDateTime &now, TaskSwitches shown)
{
    // Collects the optional details first, so the separator stands only between those present. A
    // finished task with a quadrant and a tag reads "- [x] 买菜 **Q1** · #家".
    QStringList parts;
    if (QString quadrant = boldQuadrant(task); !quadrant.isEmpty())
        parts.append(std::move(quadrant));
    if (!isEmpty(task.when))
        parts.append(u"📅 "_qs % fmtDateShort(task.when, now));
    if (shown.deadline && !isEmpty(task.deadline))
        parts.append(u"⏰ "_qs % fmtDateShort(task.deadline, now));
    for (const QString &tag : task.tags)
        parts.append(u'#' + tag);

    QString line = u"- [" % QString(isEmpty(task.completedAt) ? u' ' : u'x') % u"] " % task.title;
    if (!parts.isEmpty())
        line += u' ' + parts.join(u" · ");
    lines.append(line);

    if (shown.notes && !task.notes.isEmpty()) {
        // The split keeps empty pieces, so a blank line in the notes still gets its own "  > "
        // line and the quote is not broken. The indent keeps the quote under the task's list item.
        for (const QString &piece : task.notes.split(u'\n'))
            lines.append(u"  > " + piece);
    }
    for (const ChecklistItem &item : task.checklist)
        lines.append(u"  - [" % QString(item.completed ? u'x' : u' ') % u"] " % item.title);
}

bool hasTasks(const Project &project, const QList<TodoTask> &tasks)
{
    // A task without a project id equals no project's id, so it is not counted here.
    return std::any_of(tasks.cbegin(), tasks.cend(), [&](const TodoTask &t) { return t.projectId == project.id; });
}

bool anyHasTasks(const QList<Project> &projects, const QList<TodoTask> &tasks)
{
    return std::any_of(projects.cbegin(), projects.cend(), [&](const Project &p) { return hasTasks(p, tasks); });
}

// Inside an area, an empty project says so; outside any area it shows only its heading.
void appendProject(const Project &project, const QList<TodoTask> &tasks, QStringList &lines, const QDateTime &now,
                   TaskSwitches shown, bool inArea)
{
    lines.append(u"### 📂 " % project.name % (project.kind == u"sequential" ? u" _(顺序)_"_qs : QString()));
    // Remembers whether the loop wrote a task, which saves a second search through the tasks for
    // the empty-project line.
    bool listed = false;
    for (const TodoTask &task : tasks) {
        if (task.projectId == project.id) {
            appendTask(task, lines, now, shown);
            listed = true;
        }
    }
    if (inArea && !listed)
        lines.append(u"_(无任务)_"_qs);
    // The blank line closes the project's block, so the next heading starts apart from the list.
    lines.append(QString());
}

void appendSection(const QString &heading, const QList<Project> &projects, const QList<TodoTask> &tasks,
                   QStringList &lines, const QDateTime &now, bool inArea)
{
    // With no projects at all this also returns, so an empty area leaves no heading behind.
    if (!anyHasTasks(projects, tasks))
        return;
    lines.append(heading);
    lines.append(QString());
    // Only sections of an area show deadlines and notes.
    const TaskSwitches shown{.deadline = inArea, .notes = inArea};
    for (const Project &project : projects)
        appendProject(project, tasks, lines, now, shown, inArea);
}

} // namespace

QString TaskMarkdownExporter::exportMarkdown(const QList<TodoTask> &tasks, const QList<Project> &projects,
                                             const QList<Area> &areas, const QDateTime &now)
{
    QStringList lines{u"# TODO 导出 · " + timestamp(now), QString()};

    for (const Area &area : areas) {
        QList<Project> inArea;
        // Each area goes through the whole project list, so projects keep their given order within
        // it.
        for (const Project &project : projects)
            if (project.areaId == area.id && !project.archived)
                inArea.append(project);
        appendSection(u"## 📁 " + area.name, inArea, tasks, lines, now, true);
    }

    QList<Project> withoutArea;
    for (const Project &project : projects)
        if (isEmpty(project.areaId) && !project.archived)
            withoutArea.append(project);
    appendSection(u"## 📁 其他"_qs, withoutArea, tasks, lines, now, false);

    // Holds pointers into `tasks`, which stays unchanged for the whole call, so no task is copied.
    QList<const TodoTask *> inbox;
    for (const TodoTask &task : tasks)
        if (isEmpty(task.projectId))
            inbox.append(&task);
    if (!inbox.isEmpty()) {
        lines.append(u"## 📥 收件箱"_qs);
        lines.append(QString());
        // The default switches leave deadlines and notes out of the inbox; checklists are still
        // written.
        for (const TodoTask *task : inbox)
            appendTask(*task, lines, now, {});
        lines.append(QString());
    }

    // The last entry of `lines` is an empty one on each path, so the text ends with a single line
    // break.
    return lines.join(u'\n');
}

QString TaskMarkdownExporter::suggestedFilename(const QDateTime &now)
{
    return u"todo-export-" % dayText(DateUtils::currentCalendar().day(now)) % u".md";
}

} // namespace lumora
