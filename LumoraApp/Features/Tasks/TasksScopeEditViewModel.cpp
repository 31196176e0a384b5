/*
 * Holds the form for creating or editing an area or a project. The constructor copies starting
 * values from the mode into plain fields, the setters change those and notify only on a real
 * change, and save passes them to the TasksScopeWriter function that fits the mode. Until save the
 * edits live only in this object.
 */
#include "Features/Tasks/TasksScopeEditViewModel.h"

#include "DesignSystem/AreaPalette.h"
#include "Features/Tasks/TasksScopeOption.h"
#include "Features/Tasks/TasksScopeWriter.h"

namespace lumora {

using namespace TasksScopeEditSheet;

TasksScopeEditViewModel::TasksScopeEditViewModel(Mode mode, AppState *state, QObject *parent)
    : QObject(parent), m_mode(std::move(mode)), m_state(state)
{
    // Each mode fills only the fields it has a value for. The fallbacks are also what save passes
    // on: a project with no stored kind opens as "parallel" and is saved with "parallel" unless
    // the user picks another.
    if (m_mode.as<Mode::NewArea>()) {
        m_color = areaDefaultColor;
    } else if (const Mode::EditArea *edit = m_mode.as<Mode::EditArea>()) {
        m_name = edit->area.name;
        m_color = edit->area.color.value_or(areaDefaultColor);
    } else if (const Mode::NewProject *create = m_mode.as<Mode::NewProject>()) {
        m_areaId = create->defaultAreaId.value_or(QString());
        m_color = projectDefaultColor;
    } else if (const Mode::EditProject *project = m_mode.as<Mode::EditProject>()) {
        m_name = project->project.name;
        m_areaId = project->project.areaId.value_or(QString());
        m_kind = project->project.kind.value_or(u"parallel"_qs);
        m_color = project->project.color.value_or(projectDefaultColor);
    }
    // Only the area options follow the live data. The form fields are not reloaded, so a change
    // elsewhere does not overwrite what the user has typed.
    if (m_state)
        connect(m_state, &AppState::dataChanged, this, &TasksScopeEditViewModel::areaOptionsChanged);
}

QString TasksScopeEditViewModel::title() const
{
    if (m_mode.as<Mode::NewArea>())
        return u"新建 Area"_qs;
    if (m_mode.as<Mode::EditArea>())
        return u"编辑 Area"_qs;
    if (m_mode.as<Mode::NewProject>())
        return u"新建项目"_qs;
    return u"编辑项目"_qs;
}

QString TasksScopeEditViewModel::fieldLabel() const
{
    return m_mode.isArea() ? u"Area 名"_qs : u"项目名"_qs;
}

QString TasksScopeEditViewModel::placeholder() const
{
    return m_mode.isArea() ? u"如：工作"_qs : u"如：写周报"_qs;
}

void TasksScopeEditViewModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

bool TasksScopeEditViewModel::canSave() const
{
    // A name made of blanks counts as empty. m_name itself keeps its blanks while the user types;
    // save trims them.
    return !m_name.trimmed().isEmpty();
}

void TasksScopeEditViewModel::setAreaId(const QString &areaId)
{
    if (areaId == m_areaId)
        return;
    m_areaId = areaId;
    Q_EMIT areaIdChanged();
}

void TasksScopeEditViewModel::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void TasksScopeEditViewModel::setColor(const QString &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
}

QVariantList TasksScopeEditViewModel::areaOptions() const
{
    // The entry for no area comes first, even without a state. Its empty id matches an empty
    // m_areaId, which save turns into nullopt.
    QVariantList options{QVariant::fromValue(TasksScopeOption{QString(), u"无区域"_qs})};
    if (!m_state)
        return options;
    for (const Area &area : m_state->data().areas) {
        if (!area.archived)
            options.append(QVariant::fromValue(TasksScopeOption{area.id, area.name}));
    }
    return options;
}

QVariantList TasksScopeEditViewModel::kindOptions() const
{
    return {QVariant::fromValue(TasksScopeOption{u"parallel"_qs, u"并行"_qs}),
            QVariant::fromValue(TasksScopeOption{u"sequential"_qs, u"顺序"_qs})};
}

QStringList TasksScopeEditViewModel::palette() const
{
    if (m_mode.isArea())
        return AreaPalette::colors();
    // Projects get their own default colour in front of the area colours, so a new project starts
    // with a selected swatch.
    return QStringList{projectDefaultColor} + AreaPalette::colors();
}

QVariantList TasksScopeEditViewModel::swatches() const
{
    QVariantList result;
    // Selection compares the exact text, so a stored colour outside the palette leaves no swatch
    // selected, yet it stays in m_color and is saved unless another is picked.
    for (const QString &color : palette())
        result.append(QVariantMap{{u"color"_qs, color}, {u"selected"_qs, color == m_color}});
    return result;
}

void TasksScopeEditViewModel::save()
{
    // Returns without closeRequested, so a blank name or a state that is gone leaves the sheet
    // open with its input.
    if (!canSave() || !m_state)
        return;
    const QString name = m_name.trimmed();
    const std::optional<QString> area = m_areaId.isEmpty() ? std::nullopt : std::optional(m_areaId);
    if (m_mode.as<Mode::NewArea>())
        TasksScopeWriter::createArea(name, m_color, m_state);
    else if (const Mode::EditArea *edit = m_mode.as<Mode::EditArea>())
        TasksScopeWriter::updateArea(edit->area.id, name, m_color, m_state);
    else if (m_mode.as<Mode::NewProject>())
        TasksScopeWriter::createProject(name, area, m_kind, m_color, m_state);
    else
        TasksScopeWriter::updateProject(m_mode.as<Mode::EditProject>()->project.id, name, area, m_kind, m_color,
                                        m_state);
    // Follows the writer call directly, without looking at any result, so the sheet closes
    // whatever becomes of the write.
    Q_EMIT closeRequested();
}

} // namespace lumora
