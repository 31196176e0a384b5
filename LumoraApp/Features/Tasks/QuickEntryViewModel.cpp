/*
 * Turns the typed line into a parsed result, and that result into preview rows, a title and a
 * task. The parse runs through one private method that stores the result, rebuilds the rows from
 * it and then signals. The public getters for project and title apply the private overloads to the
 * stored result, while submit() applies the same overloads to a result parsed at that moment, so
 * preview and task follow the same rules. The picker's choice and the preset project stay outside
 * the parse and count only when the project id is asked for.
 */
#include "Features/Tasks/QuickEntryViewModel.h"

#include "Features/Tasks/TasksProjectOptions.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "Services/Clock.h"
#include "tasks/QuickEntryParser.h"
#include "tasks/TasksProjectResolver.h"
#include "util/DateUtils.h"

namespace lumora {

namespace {

QString quadrantLabel(Quadrant quadrant)
{
    // There is no default label, so a compiler that checks switches can point out a quadrant
    // missing here. The last one leaves the switch and shares the final return, which also gives
    // every path a value.
    switch (quadrant) {
    case Quadrant::q1:
        return u"Q1 · 立刻做"_qs;
    case Quadrant::q2:
        return u"Q2 · 计划做"_qs;
    case Quadrant::q3:
        return u"Q3 · 委托"_qs;
    case Quadrant::q4:
        break;
    }
    return u"Q4 · 不做"_qs;
}

std::optional<QString> iso(const std::optional<QDateTime> &date)
{
    return date ? std::optional(DateUtils::toISO(*date)) : std::nullopt;
}

// The constructor already parses before a state is set, so the system time stands in until there
// is a clock.
QDateTime nowOf(const AppState *state)
{
    return state ? state->clock().now() : QDateTime::currentDateTime();
}

} // namespace

QuickEntryViewModel::QuickEntryViewModel(QObject *parent) : QObject(parent)
{
    // Gives the sheet its two fixed options and its placeholder before any state arrives.
    rebuildOptions();
    parse();
}

void QuickEntryViewModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    if (state) {
        // A changed document can alter both the projects on offer and whether the line's path
        // names one, so both are worked out again. A tick only needs the parse, which reads the
        // line against the current time.
        connect(state, &AppState::dataChanged, this, [this] {
            rebuildOptions();
            parse();
        });
        connect(&state->clock(), &Clock::ticked, this, &QuickEntryViewModel::parse);
    }
    Q_EMIT appStateChanged();
    rebuildOptions();
    parse();
}

void QuickEntryViewModel::setPrefill(const QString &prefill)
{
    if (prefill == m_prefill)
        return;
    m_prefill = prefill;
    Q_EMIT prefillChanged();
}

void QuickEntryViewModel::setDefaultProjectId(std::optional<QString> projectId)
{
    if (projectId == m_defaultProjectId)
        return;
    m_defaultProjectId = std::move(projectId);
    Q_EMIT defaultProjectIdChanged();
    parse();
}

void QuickEntryViewModel::setDefaultProjectIdText(const QString &projectId)
{
    // The empty text becomes no value here, so resolvedProjectId() does not hand out an empty
    // string as if it were an id.
    setDefaultProjectId(projectId.isEmpty() ? std::nullopt : std::optional(projectId));
}

void QuickEntryViewModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    parse();
}

void QuickEntryViewModel::setProjectChoice(const QString &choice)
{
    if (choice == m_projectChoice)
        return;
    // No parse follows: neither the rows nor the title depend on the picker, and
    // resolvedProjectId() reads the choice when it is called.
    m_projectChoice = choice;
    Q_EMIT projectChoiceChanged();
}

QVariantList QuickEntryViewModel::projectOptionsList() const
{
    QVariantList options;
    options.reserve(m_projectOptions.size());
    for (const TasksScopeOption &option : m_projectOptions)
        options.append(QVariant::fromValue(option));
    return options;
}

std::optional<Project> QuickEntryViewModel::resolvedProject() const
{
    return resolvedProject(m_result);
}

std::optional<QString> QuickEntryViewModel::resolvedProjectId() const
{
    return resolvedProjectId(m_result);
}

QString QuickEntryViewModel::finalTitle() const
{
    return finalTitle(m_result);
}

std::optional<Project> QuickEntryViewModel::resolvedProject(const QuickEntryResult &result) const
{
    if (!m_appState || !result.projectPath || result.projectPath->isEmpty())
        return std::nullopt;
    return TasksProjectResolver::resolve(*result.projectPath, m_appState->data());
}

std::optional<QString> QuickEntryViewModel::resolvedProjectId(const QuickEntryResult &result) const
{
    // This test must come before the next one: the inbox value is not empty either and would
    // otherwise go out as a project id.
    if (m_projectChoice == inboxChoice)
        return std::nullopt;
    if (!m_projectChoice.isEmpty())
        return m_projectChoice;
    if (const std::optional<Project> project = resolvedProject(result))
        return project->id;
    // Also reached when the line has a path that matches nothing. The path then moves into the
    // title, and the task still lands in the preset project.
    return m_defaultProjectId;
}

QString QuickEntryViewModel::finalTitle(const QuickEntryResult &result) const
{
    // A path that matches stays out of the title even when the picker overrides its project. With
    // the unmatched path "Home" and the title "Buy soil" the result is "Home Buy soil"; with no
    // title it is "Home" alone.
    if (!result.projectPath || result.projectPath->isEmpty() || resolvedProject(result))
        return result.title;
    if (result.title.isEmpty())
        return *result.projectPath;
    return *result.projectPath + u' ' + result.title;
}

QString QuickEntryViewModel::previewMessage() const
{
    if (m_text.trimmed().isEmpty())
        return u"实时解析预览将在这里显示"_qs;
    // A line without a title still counts as read if it sets some other field, so it gets rows
    // instead of this message.
    if (m_result.title.isEmpty() && !m_result.hasStructuredContent())
        return u"无法解析"_qs;
    return {};
}

TodoTask QuickEntryViewModel::buildTask(const QuickEntryResult &result) const
{
    TodoTask task;
    task.id = QString(); // the server gives the real one
    task.title = finalTitle(result);
    task.projectId = resolvedProjectId(result);
    task.when = iso(result.when);
    task.deadline = iso(result.deadline);
    // 19:00 and later; 18:00 itself is not evening.
    task.evening = result.when && DateUtils::currentCalendar().clockTime(*result.when).hour() > 18;
    // The quadrant follows from the two axes, which a quadrant mark sets too.
    task.importance = result.importance;
    task.urgency = result.urgency;
    task.tags = result.tags;
    return task;
}

void QuickEntryViewModel::open()
{
    // Text already typed wins, so calling this again does not overwrite it.
    if (m_text.isEmpty())
        setText(m_prefill);
}

void QuickEntryViewModel::submit()
{
    if (m_submitted || !m_appState)
        return;
    // One moment serves both the parse and the write. The stored result may be as old as the last
    // tick, so it is not used here.
    const QDateTime now = nowOf(m_appState);
    const QuickEntryResult result = QuickEntryParser::parse(m_text, now, DateUtils::currentCalendar());
    const TodoTask task = buildTask(result);
    if (task.title.isEmpty())
        return;
    // Set only after the title check, so a refused attempt can be repeated once the line is filled
    // in, and before the write, so that no second call gets past the guard.
    m_submitted = true;
    // The writer outlives the sheet, which closes before the server answers.
    TasksTaskWriter::create(task, m_appState, now);
    Q_EMIT closeRequested();
}

void QuickEntryViewModel::parse()
{
    // The rows are built from the stored result, so it comes first; the signal comes last, when
    // every getter already answers from the new parse.
    m_result = QuickEntryParser::parse(m_text, nowOf(m_appState), DateUtils::currentCalendar());
    rebuildPreview();
    Q_EMIT parsedChanged();
}

void QuickEntryViewModel::rebuildOptions()
{
    QList<TasksScopeOption> options = {{QString(), u"自动（按语法 / 当前项目）"_qs}, {inboxChoice, u"收件箱"_qs}};
    if (m_appState)
        options.append(TasksProjectOptions::list(m_appState->data()));
    // An unchanged list sends no signal, so document changes that do not touch the projects leave
    // the picker alone.
    if (options == m_projectOptions)
        return;
    m_projectOptions = std::move(options);
    Q_EMIT projectOptionsChanged();
}

void QuickEntryViewModel::rebuildPreview()
{
    QList<KeyedListModel::Row> rows;
    // With a message to show, the list stays empty and the old rows are cleared below. Each label
    // is added at most once, so it can serve as the row's key.
    if (previewMessage().isEmpty()) {
        const auto add = [&rows](const QString &symbol, const QString &key, const QString &value) {
            rows.append({key, {symbol, key, value}});
        };
        if (!m_result.title.isEmpty())
            add(u"text.alignleft"_qs, u"标题"_qs, m_result.title);
        if (m_result.when)
            add(u"calendar"_qs, u"时间"_qs, DateUtils::fmtDate(DateUtils::toISO(*m_result.when)));
        if (m_result.deadline)
            add(u"clock.badge.exclamationmark"_qs, u"截止"_qs,
                DateUtils::fmtDate(DateUtils::toISO(*m_result.deadline)));
        if (m_result.quadrant)
            add(u"target"_qs, u"象限"_qs, quadrantLabel(*m_result.quadrant));
        if (!m_result.tags.isEmpty()) {
            QStringList tags;
            for (const QString &tag : m_result.tags)
                tags.append(u'#' + tag);
            add(u"tag"_qs, u"标签"_qs, tags.join(u' '));
        }
        // The title row shows the parsed title without the path, so an unmatched path appears here
        // with a note that it will be treated as title text.
        if (m_result.projectPath) {
            const QString note = resolvedProject() ? QString() : u"（未匹配，当普通标题）"_qs;
            add(u"folder"_qs, u"项目"_qs, *m_result.projectPath + note);
        }
    }
    m_previewRows.setRows(std::move(rows));
}

} // namespace lumora
