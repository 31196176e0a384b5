/*
 * Collects a name, a destination and two optional days for copying a template, and sends them as
 * one creation. The expected order is present(), which resets every input, then show(), which
 * fills in the default name, then create(). The setters share one helper that stays silent when
 * the value is unchanged, and the single signal inputChanged also covers canCreate and changes of
 * the form.
 */
#include "ChecklistUseTemplateViewModel.h"

#include "ChecklistCreates.h"
#include "ChecklistSupport.h"
#include "api/Attempt.h"
#include "checklists/ChecklistEndpoints.h"

namespace lumora {

namespace {

std::optional<QString> dayKey(bool on, QDate date)
{
    // A day switched off and an invalid date both give none, so the request never carries an empty
    // or malformed day.
    if (!on || !date.isValid())
        return std::nullopt;
    return date.toString(u"yyyy-MM-dd"_qs);
}

} // namespace

ChecklistUseTemplateViewModel::ChecklistUseTemplateViewModel(QObject *parent) : QObject(parent)
{
    connect(&m_form, &FormSheetState::changed, this, &ChecklistUseTemplateViewModel::inputChanged);
}

void ChecklistUseTemplateViewModel::present(AppState *state, qint64 templateId, QString defaultName, QDate today,
                                            QList<ChecklistList> shown, ChecklistSheetCallback onCreated)
{
    m_state = state;
    m_templateId = templateId;
    m_defaultName = std::move(defaultName);
    m_onCreated = std::move(onCreated);
    m_shown = std::move(shown);
    m_openCreates.clear();
    m_name.clear();
    m_destination.clear();
    m_hasStart = false;
    // Both days start at today although they are switched off, so turning a switch on sends today
    // unless another day is picked.
    m_startDate = today;
    m_hasEnd = false;
    m_endDate = today;
    m_form.reset();
    Q_EMIT inputChanged();
}

void ChecklistUseTemplateViewModel::show()
{
    // A name already typed survives another show(). A name of blanks stays as well, and
    // canCreate() is then false.
    if (m_name.isEmpty())
        setName(m_defaultName);
}

template <typename T> void ChecklistUseTemplateViewModel::setInput(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT inputChanged();
}

void ChecklistUseTemplateViewModel::setName(const QString &name)
{
    setInput(m_name, name);
}

void ChecklistUseTemplateViewModel::setDestination(const QString &destination)
{
    setInput(m_destination, destination);
}

void ChecklistUseTemplateViewModel::setHasStart(bool on)
{
    setInput(m_hasStart, on);
}

void ChecklistUseTemplateViewModel::setStartDate(QDate date)
{
    setInput(m_startDate, date);
}

void ChecklistUseTemplateViewModel::setHasEnd(bool on)
{
    setInput(m_hasEnd, on);
}

void ChecklistUseTemplateViewModel::setEndDate(QDate date)
{
    setInput(m_endDate, date);
}

bool ChecklistUseTemplateViewModel::canCreate() const
{
    return !m_form.busy() && !m_name.trimmed().isEmpty();
}

ChecklistFromTemplate ChecklistUseTemplateViewModel::request() const
{
    ChecklistFromTemplate start;
    start.name = m_name.trimmed();
    const QString destination = m_destination.trimmed();
    if (!destination.isEmpty())
        start.destination = destination;
    start.startDate = dayKey(m_hasStart, m_startDate);
    start.endDate = dayKey(m_hasEnd, m_endDate);
    return start;
}

QCoro::Task<> ChecklistUseTemplateViewModel::create()
{
    const QPointer<AppState> state = m_state;
    if (m_name.trimmed().isEmpty() || !state)
        co_return;
    // Request, template id and callback are copied before the first suspension, so neither an edit
    // nor a new present() during the wait alters what this creation sends or whom it tells.
    const ChecklistFromTemplate start = request();
    const qint64 templateId = m_templateId;
    const ChecklistSheetCallback onCreated = m_onCreated;
    const QPointer<ChecklistUseTemplateViewModel> self(this);
    m_form.begin();
    const auto [answer, failure] =
        co_await attempt(CLCreates::checklistFromTemplate(state->api(), m_openCreates, m_shown, templateId, start));
    if (failure) {
        if (self)
            m_form.fail(*failure);
        co_return;
    }
    // Always a value: 0 stands for an answer without a usable "listId".
    const std::optional<qint64> id = CLSupport::integerMember(*answer, u"listId"_qs).value_or(0);
    // This runs even when the sheet's object is gone, because the copied callback needs none of
    // its members; only finish() below depends on self.
    if (onCreated)
        co_await onCreated(id);
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
