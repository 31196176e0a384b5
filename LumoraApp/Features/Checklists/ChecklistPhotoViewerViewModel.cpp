/*
 * Holds one entry for the photo sheet and removes its photo by a patch, followed by the caller's
 * reload.
 */
#include "ChecklistPhotoViewerViewModel.h"

#include "api/Attempt.h"
#include "checklists/ChecklistEndpoints.h"

#include <QVariantMap>

namespace lumora {

ChecklistPhotoViewerViewModel::ChecklistPhotoViewerViewModel(QObject *parent) : QObject(parent)
{
}

void ChecklistPhotoViewerViewModel::present(AppState *state, qint64 listId, ChecklistEntry entry, Deleted onDeleted)
{
    m_state = state;
    m_listId = listId;
    m_entry = std::move(entry);
    m_onDeleted = std::move(onDeleted);
    m_form.reset();
    Q_EMIT presented();
}

QCoro::Task<> ChecklistPhotoViewerViewModel::deletePhoto()
{
    const QPointer<AppState> state = m_state;
    if (!state || m_form.busy())
        co_return;
    const QPointer<ChecklistPhotoViewerViewModel> self(this);
    // The callback and ids are copied before the first wait, so a present() for another entry in
    // the meantime cannot redirect this removal.
    const Deleted onDeleted = m_onDeleted;
    const qint64 listId = m_listId;
    const qint64 entryId = m_entry.id;
    // An explicit null under the key, since a patch without the key would not mention the photo at
    // all.
    const QVariantMap patch{{u"photo"_qs, QVariant::fromValue(nullptr)}};
    m_form.begin();
    const std::optional<QString> failure =
        co_await failureOf(updateChecklistItem(state->api(), listId, entryId, patch));
    if (failure) {
        if (self)
            m_form.fail(*failure);
        co_return;
    }
    if (onDeleted)
        co_await onDeleted();
    if (!self)
        co_return;
    // Finished only after the reload, so until then the busy check above turns away a second
    // press.
    m_form.finish();
}

} // namespace lumora
