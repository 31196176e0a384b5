/*
 * Loads the presets and the user's lists together, keeps both, and flattens them into one row
 * model with two sections. The user's own templates are derived from the two whenever they are
 * needed, so subtitle, rows and lookup by id follow the same rule. Each sheet is filled through
 * present() before the signal that shows it, and reports back through a callback that holds only a
 * guarded pointer to this object.
 */
#include "ChecklistTemplatesViewModel.h"

#include "CLDecoder.h"
#include "ChecklistSupport.h"
#include "api/APIError.h"
#include "api/Attempt.h"
#include "checklists/ChecklistEndpoints.h"

#include <QSet>

namespace lumora {

namespace {

// Rows carry their values by position, so the three builders below must list all eight in this
// order.
const QList<QByteArray> roleNames{"kind", "templateId", "icon", "name", "detail", "notes", "chips", "chipColors"};

KeyedListModel::Row textRow(const QString &key, const QString &kind, const QString &text)
{
    return {key, {kind, 0, QString(), text, QString(), QString(), QStringList(), QStringList()}};
}

KeyedListModel::Row presetRow(const ChecklistPreset &preset)
{
    // Colours run parallel to the chips: the colour at an index belongs to the category at the
    // same index.
    QStringList colors;
    for (const QString &category : preset.categories)
        colors.append(CLSupport::categoryColorText(category));
    const QString detail = u"%1 项 · %2 个分类"_qs.arg(preset.itemCount).arg(preset.categories.size());
    // The prefix keeps keys of different kinds apart: preset 12 is "p12", while an own template 12
    // would be "t12".
    return {u"p"_qs + QString::number(preset.id),
            {u"preset"_qs, preset.id, CLSupport::scenarioIcon(preset.scenario), preset.name, detail, preset.notes,
             QStringList(preset.categories), colors}};
}

KeyedListModel::Row templateRow(const ChecklistList &list)
{
    return {u"t"_qs + QString::number(list.id),
            {u"template"_qs, list.id, CLSupport::scenarioIcon(list.scenario), list.name,
             u"%1 项"_qs.arg(list.totalItems), list.notes.value_or(QString()), QStringList(), QStringList()}};
}

} // namespace

ChecklistTemplatesViewModel::ChecklistTemplatesViewModel(QObject *parent) : QObject(parent), m_rows(roleNames)
{
    // Before any load the model already holds four rows: two headers, each followed by its empty
    // text.
    rebuildRows();
}

void ChecklistTemplatesViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_notice.setClock(state ? &state->clock() : nullptr);
    Q_EMIT appStateChanged();
}

QString ChecklistTemplatesViewModel::subtitle() const
{
    return u"%1 个预置 · %2 个我的模板"_qs.arg(m_presets.size()).arg(myTemplates().size());
}

QList<ChecklistList> ChecklistTemplatesViewModel::myTemplates() const
{
    QSet<qint64> presetIds;
    for (const ChecklistPreset &preset : m_presets)
        presetIds.insert(preset.id);
    QList<ChecklistList> templates;
    for (const ChecklistList &list : m_lists) {
        // A list with a preset's id is left out, as that id already has a card in the preset
        // section. With presets 1 and 2 and templates 2 and 5, only 5 remains.
        if (list.isTemplate && !presetIds.contains(list.id))
            templates.append(list);
    }
    return templates;
}

QCoro::Task<> ChecklistTemplatesViewModel::load()
{
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;
    const QPointer<ChecklistTemplatesViewModel> self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    // Both requests are under way before either is awaited.
    QCoro::Task<QList<ChecklistPreset>> presetsRequest = checklistPresets(state->api());
    QCoro::Task<QByteArray> listsRequest = state->api().rawData(u"/api/checklists/lists"_qs);
    Attempt<QList<ChecklistPreset>> presets = co_await attempt(std::move(presetsRequest));
    // Awaited even after a failure, so that no request outlives the load.
    const Attempt<QByteArray> listsPayload = co_await attempt(std::move(listsRequest));
    std::optional<QString> failure = firstFailure({presets.failure, listsPayload.failure});
    // Tested before the failure is looked at, so an overtaken load neither changes the data nor
    // shows its error.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    if (!failure) {
        m_presets = std::move(*presets.value);
        try {
            // If decoding throws, this assignment never happens: m_lists keeps its old value
            // beside the new presets, and the rows below are built from that pair.
            m_lists = CLDecoder::decodeLists(*listsPayload.value);
        } catch (const std::exception &error) {
            failure = failureText(error);
        }
    }
    if (failure)
        m_notice.show(*failure, true);
    rebuildRows();
    // loading() reads the gate, so finish() comes before the signal. A failed load gets here too,
    // which lets the spinner end.
    m_gate.finish(ticket);
    Q_EMIT loadingChanged();
}

void ChecklistTemplatesViewModel::rebuildRows()
{
    const QList<ChecklistList> templates = myTemplates();
    QList<KeyedListModel::Row> rows;
    rows.append(textRow(u"h-presets"_qs, u"header"_qs, u"预置模板"_qs));
    if (m_presets.isEmpty())
        rows.append(textRow(u"e-presets"_qs, u"empty"_qs, u"暂无预置模板"_qs));
    for (const ChecklistPreset &preset : m_presets)
        rows.append(presetRow(preset));
    rows.append(textRow(u"h-mine"_qs, u"header"_qs, u"我的模板"_qs));
    if (templates.isEmpty())
        rows.append(textRow(u"e-mine"_qs, u"empty"_qs, u"还没有自己的模板"_qs));
    for (const ChecklistList &list : templates)
        rows.append(templateRow(list));
    m_rows.setRows(std::move(rows));
    Q_EMIT contentChanged();
}

void ChecklistTemplatesViewModel::useTemplate(qint64 id)
{
    std::optional<QString> name;
    for (const ChecklistPreset &preset : m_presets) {
        if (preset.id == id && !name)
            name = preset.name;
    }
    for (const ChecklistList &list : myTemplates()) {
        if (list.id == id && !name)
            name = list.name;
    }
    // An id found in neither section leaves the current target and sheet as they are.
    if (!name)
        return;
    m_useTarget = CLTplTarget{id, *name + u" 实例"_qs};
    const QPointer<ChecklistTemplatesViewModel> self(this);
    // Opens the new list without reloading the library; 0 stands for an answer that named none.
    auto onCreated = [self](std::optional<qint64> newId) -> QCoro::Task<> {
        if (self && newId && *newId >= 1)
            Q_EMIT self->openListRequested(*newId);
        // This statement makes the lambda a coroutine; without it the body would run off its end
        // without returning a task.
        co_return;
    };
    const QDate today = m_state ? m_state->clock().now().date() : QDate::currentDate();
    m_useSheet.present(m_state, m_useTarget->id, m_useTarget->defaultName, today, m_lists, onCreated);
    Q_EMIT sheetsChanged();
}

void ChecklistTemplatesViewModel::setShowUse(bool show)
{
    // True is ignored, since a target can only come from useTemplate(). False clears the target
    // but does not touch m_useSheet, so a creation under way goes on.
    if (show || !m_useTarget)
        return;
    m_useTarget.reset();
    Q_EMIT sheetsChanged();
}

} // namespace lumora

namespace lumora {

void ChecklistTemplatesViewModel::newTemplate()
{
    const QPointer<ChecklistTemplatesViewModel> self(this);
    m_templateSheet.present(m_state, m_lists, [self](std::optional<qint64> newId) -> QCoro::Task<> {
        if (!self)
            co_return;
        // The object may go during the reload, hence the second test of self. A reload that fails
        // shows its notice and returns normally, so the new list still opens.
        co_await self->load();
        if (self && newId && *newId >= 1)
            Q_EMIT self->openListRequested(*newId);
    });
    m_showNewTemplate = true;
    Q_EMIT sheetsChanged();
}

void ChecklistTemplatesViewModel::setShowNewTemplate(bool show)
{
    if (show || !m_showNewTemplate)
        return;
    m_showNewTemplate = false;
    Q_EMIT sheetsChanged();
}

} // namespace lumora
