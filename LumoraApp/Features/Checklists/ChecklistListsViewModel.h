#pragma once

#include "ChecklistEditSheetViewModel.h"
#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "Components/LoadState.h"
#include "Components/NoticeState.h"
#include "checklists/ChecklistRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The "我的清单" screen: the user's checklists (every list that is not a template) as cards in the
// server's order. It creates a blank list and opens it, edits and deletes lists and reports every
// outcome in its notice. Nothing is kept: it loads each time it comes into view; of overlapping loads
// only the one started last applies its answer or its failure.
//
// `cards` roles: listId, scenarioIcon, name, destinationLine, dateLine, progress, countText, percentText
// (ChecklistCard's texts; an empty line is not shown).
class ChecklistListsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(lumora::LoadStates::LoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY loadStateChanged)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *cards READ cards CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(bool showCreate READ showCreate WRITE setShowCreate NOTIFY sheetsChanged)
    Q_PROPERTY(bool showEdit READ showEdit WRITE setShowEdit NOTIFY sheetsChanged)
    Q_PROPERTY(bool showDelete READ showDelete WRITE setShowDelete NOTIFY sheetsChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY sheetsChanged)
    Q_PROPERTY(lumora::ChecklistEditSheetViewModel *editSheet READ editSheet CONSTANT)

public:
    explicit ChecklistListsViewModel(QObject *parent = nullptr);

    // Without a state the screen loads nothing (the gallery fills it with setLists()).
    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);

    // Until the first load has ended, whatever its outcome.
    bool loading() const { return !m_gate.hasFinished(); }
    NoticeState *notice() { return &m_notice; }
    KeyedListModel *cards() { return &m_cards; }
    // Every list of the last successful load, templates too, and the lists shown.
    const QList<ChecklistList> &lists() const { return m_lists; }
    QList<ChecklistList> instances() const;
    // The lists as a load would apply them, the spinner gone; for the gallery.
    void setLists(QList<ChecklistList> lists);
    // A failed load as load() shows it: the notice, and the failure in place of the grid while no list
    // is shown, until a load succeeds; for the gallery.
    void showLoadFailure(const QString &message);
    // The spinner, the failure, the empty state or the grid.
    LoadState loadState() const { return m_loadState; }
    // The text of the failed load while loadState() is Failed.
    QString loadFailure() const { return m_loadFailure.value_or(QString()); }
    QString subtitle() const;
    bool isEmpty() const { return m_cards.rowCount() == 0; }

    bool showCreate() const { return m_showCreate; }
    void setShowCreate(bool shown);
    bool showEdit() const { return m_showEdit; }
    void setShowEdit(bool shown);
    bool showDelete() const { return m_showDelete; }
    void setShowDelete(bool shown);
    const std::optional<ChecklistList> &editingList() const { return m_editingList; }
    const std::optional<ChecklistList> &pendingDelete() const { return m_pendingDelete; }
    QString deleteMessage() const;
    ChecklistEditSheetViewModel *editSheet() { return &m_editSheet; }

    // GET the lists as bytes and decode them; a failure shows in the notice and the cards stay.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad() { load(); }
    // The "plus": the sheet for a blank list, which opens the new list once the grid has reloaded.
    Q_INVOKABLE void create();
    // A card's "编辑".
    Q_INVOKABLE void editList(qint64 id);
    // A card's "删除": asks first.
    Q_INVOKABLE void askDelete(qint64 id);
    // The dialog's "删除".
    Q_INVOKABLE void confirmDelete();
    QCoro::Task<> deleteList(ChecklistList list);

Q_SIGNALS:
    void appStateChanged();
    void loadingChanged();
    void loadStateChanged();
    void contentChanged();
    void sheetsChanged();
    // The root pushes the list's screen.
    void openList(qint64 id);

private:
    std::optional<ChecklistList> list(qint64 id) const;
    void setFlag(bool &flag, bool value);
    void applyLists(QList<ChecklistList> lists);
    void applyFailure(const QString &message);
    void updateLoadState();
    void rebuildCards();

    QPointer<AppState> m_state;
    LoadGate m_gate;
    NoticeState m_notice{NoticeState::defaultCountdown};
    KeyedListModel m_cards;
    QList<ChecklistList> m_lists;
    std::optional<QString> m_loadFailure; // of the load that ended last
    LoadState m_loadState = LoadState::Loading;
    bool m_showCreate = false;
    bool m_showEdit = false;
    bool m_showDelete = false;
    std::optional<ChecklistList> m_editingList;
    std::optional<ChecklistList> m_pendingDelete;
    ChecklistEditSheetViewModel m_editSheet;
};

} // namespace lumora
