/*
 * Loads the checklists, keeps the last good answer and shows those that are not templates as cards
 * keyed by id. Each load takes a ticket from the gate, and an answer is applied only while its
 * ticket is current; success and failure both end in updateLoadState(). Creating and editing share
 * one sheet view-model whose callback reloads this screen, and a confirmed delete reloads it too.
 * Coroutines check that the screen still exists after an await before they touch it.
 */
#include "ChecklistListsViewModel.h"

#include "CLDecoder.h"
#include "ChecklistCard.h"
#include "api/APIError.h"
#include "api/Attempt.h"
#include "checklists/ChecklistEndpoints.h"

namespace lumora {

namespace {

// The order is a contract with rebuildCards(), which gives its values by position: "progress" is
// sixth in both.
const QList<QByteArray> roleNames{"listId",   "scenarioIcon", "name",      "destinationLine",
                                  "dateLine", "progress",     "countText", "percentText"};

// Callbacks the sheet awaits: they hold the screen only by a guarded pointer.
QCoro::Task<> reloadThenOpen(QPointer<ChecklistListsViewModel> screen, std::optional<qint64> newId)
{
    if (!screen)
        co_return;
    co_await screen->load();
    // The sheet reports 0 when the server's answer held no id; the screen then reloads but opens
    // nothing. A failed reload does not stop the opening, since load() turns its errors into a
    // notice.
    if (screen && newId && *newId >= 1)
        Q_EMIT screen->openList(*newId);
}

QCoro::Task<> reload(QPointer<ChecklistListsViewModel> screen)
{
    if (screen)
        co_await screen->load();
}

} // namespace

ChecklistListsViewModel::ChecklistListsViewModel(QObject *parent) : QObject(parent), m_cards(roleNames)
{
}

void ChecklistListsViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_notice.setClock(state ? &state->clock() : nullptr);
    Q_EMIT appStateChanged();
}

QList<ChecklistList> ChecklistListsViewModel::instances() const
{
    QList<ChecklistList> shown;
    for (const ChecklistList &list : m_lists) {
        if (!list.isTemplate)
            shown.append(list);
    }
    return shown;
}

void ChecklistListsViewModel::setLists(QList<ChecklistList> lists)
{
    // Read before finish(), which makes hasFinished() true; afterwards the first result could not
    // be told from later ones.
    const bool first = !m_gate.hasFinished();
    // Starting and finishing a ticket at once makes the given lists count as a completed load.
    m_gate.finish(m_gate.start());
    applyLists(std::move(lists));
    if (first)
        Q_EMIT loadingChanged();
}

void ChecklistListsViewModel::showLoadFailure(const QString &message)
{
    const bool first = !m_gate.hasFinished();
    m_gate.finish(m_gate.start());
    applyFailure(message);
    if (first)
        Q_EMIT loadingChanged();
}

void ChecklistListsViewModel::applyLists(QList<ChecklistList> lists)
{
    m_lists = std::move(lists);
    // Cleared before updateLoadState(), which reads the failure together with the lists.
    m_loadFailure.reset();
    rebuildCards();
    Q_EMIT contentChanged();
    updateLoadState();
}

void ChecklistListsViewModel::applyFailure(const QString &message)
{
    // The lists and cards are left alone, so a failed refresh keeps the earlier content.
    m_notice.show(message, true);
    m_loadFailure = message;
    updateLoadState();
}

void ChecklistListsViewModel::updateLoadState()
{
    const LoadState state =
        lumora::loadState(m_gate.hasFinished(), m_gate.isLoading(), m_loadFailure.has_value(), isEmpty());
    if (state == m_loadState)
        return;
    m_loadState = state;
    Q_EMIT loadStateChanged();
}

void ChecklistListsViewModel::rebuildCards()
{
    QList<KeyedListModel::Row> rows;
    for (const ChecklistList &list : m_lists) {
        // Templates get no card but stay in m_lists, where list() can still find them.
        if (list.isTemplate)
            continue;
        const ChecklistCard card = ChecklistCard::of(list);
        rows.append({QString::number(list.id),
                     {list.id, card.icon, card.name, card.destinationLine, card.dateLine, list.progress, card.countText,
                      card.percentText}});
    }
    m_cards.setRows(std::move(rows));
}

QString ChecklistListsViewModel::subtitle() const
{
    // Counts cards, not m_lists: five lists of which two are templates read as "共 3 个清单".
    return u"共 " + QString::number(m_cards.rowCount()) + u" 个清单";
}

void ChecklistListsViewModel::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT sheetsChanged();
}

void ChecklistListsViewModel::setShowCreate(bool shown)
{
    setFlag(m_showCreate, shown);
}

void ChecklistListsViewModel::setShowEdit(bool shown)
{
    setFlag(m_showEdit, shown);
}

void ChecklistListsViewModel::setShowDelete(bool shown)
{
    setFlag(m_showDelete, shown);
}

QString ChecklistListsViewModel::deleteMessage() const
{
    if (!m_pendingDelete)
        return {};
    return u"「" + m_pendingDelete->name + u"」以及它的全部条目都会被删除。";
}

std::optional<ChecklistList> ChecklistListsViewModel::list(qint64 id) const
{
    for (const ChecklistList &list : m_lists) {
        // Hands out a copy, which stays valid when a reload replaces m_lists.
        if (list.id == id)
            return list;
    }
    return std::nullopt;
}

QCoro::Task<> ChecklistListsViewModel::load()
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistListsViewModel> self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    updateLoadState();
    APIClient &api = m_state->api();
    std::optional<QList<ChecklistList>> lists;
    std::optional<QString> failure;
    try {
        const QByteArray answer = co_await api.rawData(u"/api/checklists/lists"_qs);
        lists = CLDecoder::decodeLists(answer);
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    // If a second load starts while the first is waiting, the first one's late answer is dropped
    // here and cannot overwrite the newer one.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    const bool first = !m_gate.hasFinished();
    m_gate.finish(ticket);
    // Exactly one of the two is set: an error from the request or from decoding leaves lists empty
    // and fills failure.
    if (lists)
        applyLists(std::move(*lists));
    else
        applyFailure(*failure);
    if (first)
        Q_EMIT loadingChanged();
}

void ChecklistListsViewModel::create()
{
    // The lambda is no coroutine itself; it passes its guarded pointer by value to one. The
    // running reload therefore keeps its own copy and does not depend on the lambda's captures
    // staying alive.
    m_editSheet.present(
        m_state, std::nullopt, u"custom"_qs, m_lists,
        [screen = QPointer(this)](std::optional<qint64> newId) { return reloadThenOpen(screen, newId); });
    setShowCreate(true);
}

void ChecklistListsViewModel::editList(qint64 id)
{
    // An unknown id, such as that of a list a reload has removed, empties the member and leaves
    // the sheet closed.
    m_editingList = list(id);
    if (!m_editingList)
        return;
    m_editSheet.present(m_state, m_editingList, u"custom"_qs, m_lists,
                        [screen = QPointer(this)](std::optional<qint64>) { return reload(screen); });
    setShowEdit(true);
}

void ChecklistListsViewModel::askDelete(qint64 id)
{
    m_pendingDelete = list(id);
    if (!m_pendingDelete)
        return;
    // Sent separately because setShowDelete() stays silent when the flag is already on, although
    // the message now names another list.
    Q_EMIT sheetsChanged();
    setShowDelete(true);
}

void ChecklistListsViewModel::confirmDelete()
{
    setShowDelete(false);
    if (m_pendingDelete)
        deleteList(*m_pendingDelete);
}

// Taken by value: the coroutine keeps its own list while m_pendingDelete may change during the
// request.
QCoro::Task<> ChecklistListsViewModel::deleteList(ChecklistList list)
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistListsViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(deleteChecklist(m_state->api(), list.id));
    if (!self)
        co_return;
    // A refused delete skips the reload, so the card simply stays.
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    // Shown before the reload, so that a failure there puts up its own notice afterwards.
    m_notice.show(u"已删除"_qs, false);
    co_await load();
}

} // namespace lumora
