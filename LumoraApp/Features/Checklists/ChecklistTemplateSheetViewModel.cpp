/*
 * Holds the inputs for one showing of the new-template sheet and turns them into a create request.
 * present() must run first, since it supplies the state, the shown lists and the callback;
 * create() then takes the form from begin to either fail or finish. A failure leaves the inputs in
 * place for another try.
 */
#include "ChecklistTemplateSheetViewModel.h"

#include "ChecklistCreates.h"
#include "ChecklistSupport.h"
#include "api/Attempt.h"
#include "checklists/ChecklistEndpoints.h"

namespace lumora {

ChecklistTemplateSheetViewModel::ChecklistTemplateSheetViewModel(QObject *parent) : QObject(parent)
{
    // canCreate depends on the form's busy flag as well as on the name, so a change of the form
    // has to raise its notify signal too.
    connect(&m_form, &FormSheetState::changed, this, &ChecklistTemplateSheetViewModel::canCreateChanged);
}

void ChecklistTemplateSheetViewModel::present(AppState *state, QList<ChecklistList> shown,
                                              ChecklistSheetCallback onCreated)
{
    m_state = state;
    m_onCreated = std::move(onCreated);
    m_shown = std::move(shown);
    m_openCreates.clear();
    m_name.clear();
    m_notes.clear();
    m_form.reset();
    Q_EMIT inputChanged();
    Q_EMIT canCreateChanged();
}

void ChecklistTemplateSheetViewModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT inputChanged();
    Q_EMIT canCreateChanged();
}

void ChecklistTemplateSheetViewModel::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    Q_EMIT inputChanged();
}

QCoro::Task<> ChecklistTemplateSheetViewModel::create()
{
    const QString name = m_name.trimmed();
    const QPointer<AppState> state = m_state;
    if (name.isEmpty() || !state)
        co_return;
    const QString notes = m_notes.trimmed();
    ChecklistCreate created;
    created.name = name;
    created.isTemplate = true;
    if (!notes.isEmpty())
        created.notes = notes;
    const QPointer<ChecklistTemplateSheetViewModel> self(this);
    // This copy lives in the coroutine's frame: a later present() may replace the member, and a
    // coroutine lambda reads its captures from the function object while it runs.
    const ChecklistSheetCallback onCreated = m_onCreated;
    m_form.begin();
    const auto [answer, failure] =
        co_await attempt(CLCreates::createChecklist(state->api(), m_openCreates, m_shown, created));
    // The object may be destroyed during the await, so no member is touched before this test.
    if (!self)
        co_return;
    if (failure) {
        m_form.fail(*failure);
        co_return;
    }
    const std::optional<qint64> newId = CLSupport::integerMember(*answer, u"id"_qs).value_or(0);
    if (onCreated)
        co_await onCreated(newId);
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
