/*
 * Collects one new entry, sends it and has the presenter reload its list. Setters store the text
 * as typed, and trimming happens where it is judged or sent, in canAdd(), body() and add().
 * Nothing clears the fields after an add, so reset() has to run before each new showing. The
 * presenter is held by a guarded pointer and may be gone at any point.
 */
#include "ChecklistItemSheetViewModel.h"

#include "api/Attempt.h"

#include "ChecklistCreates.h"
#include "ChecklistDetailViewModel.h"
#include "ChecklistItemRowContent.h"

namespace lumora {

ChecklistItemSheetViewModel::ChecklistItemSheetViewModel(QObject *parent) : QObject(parent)
{
}

void ChecklistItemSheetViewModel::setPresenter(ChecklistDetailViewModel *presenter)
{
    if (presenter == m_presenter)
        return;
    m_presenter = presenter;
    Q_EMIT presenterChanged();
}

void ChecklistItemSheetViewModel::setField(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT fieldsChanged();
}

void ChecklistItemSheetViewModel::setContent(const QString &text)
{
    setField(m_content, text);
}

void ChecklistItemSheetViewModel::setCategoryValue(const QString &value)
{
    setField(m_categoryValue, value);
}

void ChecklistItemSheetViewModel::setPriorityValue(const QString &value)
{
    setField(m_priorityValue, value);
}

void ChecklistItemSheetViewModel::setQuantity(const QString &text)
{
    setField(m_quantity, text);
}

void ChecklistItemSheetViewModel::setNotes(const QString &text)
{
    setField(m_notes, text);
}

bool ChecklistItemSheetViewModel::canAdd() const
{
    return !m_form.busy() && !m_content.trimmed().isEmpty();
}

QVariantList ChecklistItemSheetViewModel::categoryOptions() const
{
    // The empty id is what body() reads as no category; the others use the name as id because an
    // entry stores its category by name.
    QVariantList options{QVariantMap{{u"label"_qs, u"其他"_qs}, {u"id"_qs, QString()}}};
    if (m_presenter) {
        for (const ChecklistCategory &category : m_presenter->categories())
            options.append(QVariantMap{{u"label"_qs, category.name}, {u"id"_qs, category.name}});
    }
    return options;
}

QVariantList ChecklistItemSheetViewModel::priorityOptions()
{
    QVariantList options;
    for (ChecklistPriority priority : allChecklistPriorities)
        options.append(QVariantMap{{u"label"_qs, priorityOptionLabel(priority)}, {u"id"_qs, rawValue(priority)}});
    return options;
}

void ChecklistItemSheetViewModel::reset()
{
    m_content.clear();
    m_quantity.clear();
    m_notes.clear();
    m_priorityValue = u"normal"_qs;
    m_categoryValue.clear();
    if (m_presenter && !m_presenter->categories().isEmpty())
        m_categoryValue = m_presenter->categories().constFirst().name;
    m_openCreates.clear();
    m_form.reset();
    Q_EMIT fieldsChanged();
}

ChecklistItemCreate ChecklistItemSheetViewModel::body() const
{
    ChecklistItemCreate item;
    item.content = m_content.trimmed();
    item.priority = m_priorityValue;
    if (!m_categoryValue.isEmpty())
        item.category = m_categoryValue;
    // Typing " 2 " sends "2"; blanks alone trim to nothing and leave the member unset.
    if (const QString quantity = m_quantity.trimmed(); !quantity.isEmpty())
        item.quantity = quantity;
    if (const QString notes = m_notes.trimmed(); !notes.isEmpty())
        item.notes = notes;
    return item;
}

QCoro::Task<> ChecklistItemSheetViewModel::add()
{
    // Checked again although canAdd() exists, because startAdd() can be called whatever the button
    // shows. The busy check also stops a second tap from sending the entry twice.
    if (m_content.trimmed().isEmpty() || m_form.busy() || !m_presenter || !m_presenter->appState())
        co_return;
    const QPointer<ChecklistItemSheetViewModel> self(this);
    // setPresenter() may switch screens during the request; this copy makes the reload go to the
    // list that received the entry.
    const QPointer<ChecklistDetailViewModel> presenter = m_presenter;
    ChecklistItemCreate item = body();
    const qint64 listId = presenter->listId();
    m_form.begin();
    // canAdd() depends on the form's busy state but is announced by fieldsChanged(), so each
    // change of the form here is followed by this signal.
    Q_EMIT fieldsChanged();
    if (const std::optional<QString> failure = co_await failureOf(CLCreates::addChecklistItem(
            presenter->appState()->api(), m_openCreates, presenter->items(), listId, std::move(item)))) {
        if (self) {
            m_form.fail(*failure);
            Q_EMIT fieldsChanged();
        }
        co_return;
    }
    // The entry is on the server by now, so the presenter reloads even when the sheet itself has
    // been destroyed; only the form's finish needs self.
    if (presenter)
        co_await presenter->load();
    if (!self)
        co_return;
    m_form.finish();
    Q_EMIT fieldsChanged();
}

} // namespace lumora
