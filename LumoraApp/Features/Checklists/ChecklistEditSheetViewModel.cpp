/*
 * Moves a checklist between its stored form and the fields of a sheet, and sends the result as one
 * create or update. present() keeps the inputs of a showing and fill() rebuilds the fields from
 * them; the setters then change one field each and announce it through setInput(). save() picks
 * update or create by whether a list was given, and finishes the form once the callback is done.
 * Day texts that cannot be parsed travel beside the date fields, so that saving an edit does not
 * wipe them.
 */
#include "ChecklistEditSheetViewModel.h"

#include "ChecklistCreates.h"
#include "ChecklistSupport.h"
#include "api/APIError.h"
#include "checklists/ChecklistEndpoints.h"
#include "util/DateUtils.h"

#include <QVariantMap>

namespace lumora {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The stored day, when it reads as one.
std::optional<QDate> storedDay(const std::optional<QString> &text)
{
    const std::optional<QDateTime> start = DateUtils::parseDay(text);
    if (!start)
        return std::nullopt;
    // The parsed value is a moment, so its calendar day depends on the zone. The device's zone is
    // used here and in dayText(), so a day shown and saved untouched stays the same day.
    return start->toTimeZone(DateUtils::deviceTimeZone()).date();
}

// A stored day text the form cannot show: kept to be sent back unchanged.
std::optional<QString> unreadable(const std::optional<QString> &text)
{
    // An absent or empty text holds nothing to preserve, and a readable one already lives in the
    // date field.
    if (!text || text->isEmpty() || storedDay(text))
        return std::nullopt;
    return text;
}

} // namespace

ChecklistEditSheetViewModel::ChecklistEditSheetViewModel(QObject *parent) : QObject(parent)
{
}

void ChecklistEditSheetViewModel::present(AppState *state, std::optional<ChecklistList> list, QString scenario,
                                          QList<ChecklistList> shown, ChecklistSheetCallback onSaved)
{
    m_state = state;
    m_list = std::move(list);
    m_scenario = std::move(scenario);
    m_shown = std::move(shown);
    m_onSaved = std::move(onSaved);
    fill();
}

QDate ChecklistEditSheetViewModel::today() const
{
    const QDateTime now = m_state ? m_state->clock().now() : QDateTime::currentDateTime();
    return now.toTimeZone(DateUtils::deviceTimeZone()).date();
}

void ChecklistEditSheetViewModel::fill()
{
    // Defaults come first and the list overrides them, so a list without a start day leaves the
    // switch off and the picker at today.
    m_scenarioValue = m_scenario;
    m_name.clear();
    m_destination.clear();
    m_hasStart = false;
    m_hasEnd = false;
    m_startDate = today();
    m_endDate = m_startDate;
    m_unreadStart.reset();
    m_unreadEnd.reset();
    m_openCreates.clear();
    if (m_list) {
        m_name = m_list->name;
        m_destination = m_list->destination.value_or(QString());
        if (const std::optional<QDate> start = storedDay(m_list->startDate)) {
            m_hasStart = true;
            m_startDate = *start;
        }
        if (const std::optional<QDate> end = storedDay(m_list->endDate)) {
            m_hasEnd = true;
            m_endDate = *end;
        }
        m_unreadStart = unreadable(m_list->startDate);
        m_unreadEnd = unreadable(m_list->endDate);
    }
    m_form.reset();
    // The fields were assigned directly, past setInput(), so one signal covers them together;
    // filled() is separate because the title and the scenario choice change only with the list.
    Q_EMIT filled();
    Q_EMIT inputChanged();
}

QVariantList ChecklistEditSheetViewModel::scenarioOptions() const
{
    QVariantList options;
    for (const CLScenarioOption &option : CLSupport::scenarioOptions())
        options.append(QVariantMap{{u"value"_qs, option.value}, {u"label"_qs, option.label}});
    return options;
}

template <typename T> void ChecklistEditSheetViewModel::setInput(T &field, const T &value)
{
    // Writing back an equal value stays silent, which keeps a two-way binding from going round in
    // circles.
    if (field == value)
        return;
    field = value;
    Q_EMIT inputChanged();
}

void ChecklistEditSheetViewModel::setName(const QString &name)
{
    setInput(m_name, name);
}

void ChecklistEditSheetViewModel::setDestination(const QString &destination)
{
    setInput(m_destination, destination);
}

void ChecklistEditSheetViewModel::setScenarioValue(const QString &value)
{
    setInput(m_scenarioValue, value);
}

void ChecklistEditSheetViewModel::setHasStart(bool on)
{
    // Turning the switch on gives up the unread text for good. If the stored text is "spring" and
    // unreadable, an untouched save sends "spring" again, while on and then off sends "".
    if (on)
        m_unreadStart.reset();
    setInput(m_hasStart, on);
}

void ChecklistEditSheetViewModel::setStartDate(const QDate &date)
{
    // A variant that holds no date arrives as an invalid QDate; it is ignored and the last valid
    // day stays.
    if (date.isValid())
        setInput(m_startDate, date);
}

void ChecklistEditSheetViewModel::setHasEnd(bool on)
{
    if (on)
        m_unreadEnd.reset();
    setInput(m_hasEnd, on);
}

void ChecklistEditSheetViewModel::setEndDate(const QDate &date)
{
    if (date.isValid())
        setInput(m_endDate, date);
}

QString ChecklistEditSheetViewModel::dayText(bool on, const QDate &date,
                                             const std::optional<QString> &unreadStored) const
{
    // Noon keeps clear of midnight, which some zones skip on the day their clocks go forward.
    if (on)
        return DateUtils::dayKey(QDateTime(date, QTime(12, 0), DateUtils::deviceTimeZone()));
    return unreadStored.value_or(QString());
}

QCoro::Task<> ChecklistEditSheetViewModel::save()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        m_form.fail(u"清单名不能为空"_qs);
        co_return;
    }
    const QString destination = m_destination.trimmed();
    const QString start = dayText(m_hasStart, m_startDate, m_unreadStart);
    const QString end = dayText(m_hasEnd, m_endDate, m_unreadEnd);
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;

    // Worked out before the request: a conditional's temporary inside a co_await is destroyed twice
    // by this compiler.
    const std::optional<ChecklistList> list = m_list;
    ChecklistCreate created{
        name, false, m_scenarioValue, unlessEmpty(destination), unlessEmpty(start), unlessEmpty(end), std::nullopt};
    // Empty texts stay in the patch, unlike in the create: a destination changed from "Rome" to
    // nothing must go out as "" for the edit to carry the removal.
    const QVariantMap patch{
        {u"name"_qs, name}, {u"destination"_qs, destination}, {u"startDate"_qs, start}, {u"endDate"_qs, end}};
    // The view-model can be destroyed while the request runs, so the callback is copied into the
    // coroutine and members are touched again only after checking self.
    const QPointer<ChecklistEditSheetViewModel> self(this);
    const ChecklistSheetCallback onSaved = m_onSaved;
    m_form.begin();
    std::optional<qint64> newId;
    std::optional<QString> failure;
    try {
        if (list) {
            co_await updateChecklist(state->api(), list->id, patch);
        } else {
            const JSONValue::Object answer =
                co_await CLCreates::createChecklist(state->api(), m_openCreates, m_shown, created);
            // An answer without an integer id gives 0, which still counts as a save; an edit
            // leaves newId empty.
            newId = CLSupport::integerMember(answer, u"id"_qs).value_or(0);
        }
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_form.fail(*failure);
        co_return;
    }
    // The form stays busy until the presenter's callback has completed, and that wait can outlive
    // this object too, hence the second check.
    if (onSaved)
        co_await onSaved(newId);
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
