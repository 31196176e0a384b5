// The synced edits of the to-do and ledger records: each is one pass through the common write step.
#include "sync/CreatedIds.h"
#include "sync/PatchRules.h"
#include "sync/QueuedCreates.h"
#include "sync/Repository.h"
#include "sync/SyncFailure.h"
#include "sync/WriteBodies.h"
#include "util/DateUtils.h"
#include "util/Identifiers.h"

namespace lumora {

namespace {

// These strings do double duty: a create is posted to the path itself, and the same string names
// the collection when queued and outgoing creates are looked up. A create and the later edits of
// its record must therefore use the same constant.
const QString tasksPath = QStringLiteral("/api/tasks");
const QString areasPath = QStringLiteral("/api/areas");
const QString projectsPath = QStringLiteral("/api/projects");
const QString transactionsPath = QStringLiteral("/api/finance/transactions");
const QString categoriesPath = QStringLiteral("/api/finance/categories");
const QString accountsPath = QStringLiteral("/api/finance/accounts");

// Requests are named before they are awaited: GCC 12 destroys an aggregate temporary of a co_await
// expression twice, so a braced request must never stand inside one.
WriteRequest creation(const QString &collection, JSONValue body)
{
    return {HTTPMethod::Post, collection, std::move(body)};
}

// The id may be empty here: editUnnumbered builds its request before the server has named the
// record, and followCreate replaces the path once the id is known. The same holds for removal.
WriteRequest update(const QString &collection, const QString &id, JSONValue::Object patch)
{
    return {HTTPMethod::Put, recordPath(collection, id), JSONValue(std::move(patch))};
}

WriteRequest removal(const QString &collection, const QString &id)
{
    return {HTTPMethod::Delete, recordPath(collection, id), std::nullopt};
}

// Gives a pointer into the list itself, or null when no record has the id. Adding or removing
// records can invalidate it, so it must not be kept across a wait or a change to the list.
template <typename Record> Record *firstWithId(QList<Record> &records, const QString &id)
{
    for (Record &record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// Reopens a finished task, or finishes an open one now.
JSONValue::Object completionToggle(bool finished)
{
    JSONValue::Object patch;
    // Reopening puts an empty JSONValue under the key instead of leaving the key out, since a
    // patch without completedAt would say nothing about the field. An open task gets the current
    // UTC time.
    patch.insert(u"completedAt"_qs,
                 finished ? JSONValue() : JSONValue(DateUtils::toISO(QDateTime::currentDateTimeUtc())));
    return patch;
}

// Takes out all records with this id, not just the first. Called with the empty id it would sweep
// away each unnumbered record at once, which is why the task and transaction deletes send such
// records through removeFirstEqual.
template <typename Record> void removeWithId(QList<Record> &records, const QString &id)
{
    records.removeIf([&id](const Record &record) { return record.id == id; });
}

// A record that still carries the empty id is told apart from the others only by its content.
template <typename Record> bool removeFirstEqual(QList<Record> &records, const Record &record)
{
    // The comparison covers the record as the type's equality defines it. With [A, B, B] and B
    // given, index 1 goes and [A, B] remains; as the two were equal, it does not matter which one
    // went. False tells the caller that nothing matched.
    const qsizetype index = records.indexOf(record);
    if (index < 0)
        return false;
    records.removeAt(index);
    return true;
}

} // namespace

// A record the server has not numbered cannot be deleted there. While its create is queued, the queue
// carries the deletion (the create is dropped, or the deletion waits behind it when the server may
// already hold it); while it is on its way, the deletion follows it to the id the server gives;
// otherwise the deletion stays on this device.
QCoro::Task<Repository::WriteOutcome> Repository::deleteUnnumbered(std::function<bool(LumoraData &)> removeLocal,
                                                                   QString collection, JSONValue createBody)
{
    // At most one of these two is set inside the beginEdit callback, and together they choose the
    // path afterwards: outgoing means the create is being sent, queued means the queue took the
    // deletion, and neither means there is nothing to attach it to.
    bool queued = false;
    std::shared_ptr<OutgoingCreate> outgoing;
    // Works on a copy of the queue and stores it back only if the deletion found its create, so a
    // miss leaves the queue as it was. It is called at once below or, when the create is on its
    // way, by followCreate after the wait.
    const std::function<bool()> queueDeletion = [this, collection, createBody] {
        QList<PendingOperation> operations = m_pending.operations();
        if (!queueUnnumberedDeletion(operations, collection, createBody))
            return false;
        m_pending.setOperations(std::move(operations));
        return true;
    };
    beginEdit([&](LumoraData &data) {
        // When no equal record is left on the device, both flags stay unset and the call ends in
        // refuseWrite without touching the queue.
        if (!removeLocal(data))
            return;
        // The assignment in the condition is intended. A create being sent is looked for before
        // the queue, because its answer decides whether the deletion can go by id or has to be
        // queued.
        if ((outgoing = outgoingCreate(collection, createBody))) {
            outgoing->removed = true;
            return;
        }
        queued = queueDeletion();
    });
    if (outgoing) {
        // The ticket is taken right after the local change, before the first wait, so that a write
        // made later stands behind this one. If the create holds ticket 4 and this takes 5, the
        // next edit gets 6.
        const quint64 ticket = takeTicket();
        WriteRequest byServerId = removal(collection, QString());
        co_return co_await followCreate(outgoing, ticket, std::move(byServerId), queueDeletion);
    }
    if (!queued)
        co_return co_await refuseWrite(unsyncedRecordText());
    co_return co_await reportQueued();
}

// A record the server has not numbered cannot be changed there. While its create is queued, the change
// rides in it or waits behind it; while it is on its way, the change follows it to the id the server
// gives; otherwise the change stays on this device.
QCoro::Task<Repository::WriteOutcome> Repository::editUnnumbered(std::function<CreateBodies(LumoraData &)> applyLocal,
                                                                 QString collection, JSONValue::Object patch)
{
    bool queued = false;
    std::shared_ptr<OutgoingCreate> outgoing;
    // Holds the create body before and after the change. The first finds the create this record
    // belongs to; the second is what the record has become.
    CreateBodies bodies;
    beginEdit([&](LumoraData &data) {
        bodies = applyLocal(data);
        if (!bodies)
            return;
        if ((outgoing = outgoingCreate(collection, bodies->first))) {
            // The outgoing create is known by its current content, so it must follow each edit. If
            // a record goes from body A to B and then to C, the second edit looks for B; had
            // localBody stayed at A, it would find no create.
            outgoing->localBody = bodies->second;
            return;
        }
        QList<PendingOperation> operations = m_pending.operations();
        queued = queueUnnumberedEdit(operations, collection, bodies->first, bodies->second, patch);
        if (queued)
            m_pending.setOperations(std::move(operations));
    });
    if (outgoing) {
        const quint64 ticket = takeTicket();
        // Built before the request below because it copies the patch, which that line then moves
        // away. Swapping the two would queue an edit with a moved-from patch.
        const std::function<bool()> queueEdit = [this, collection, bodies, patch] {
            QList<PendingOperation> operations = m_pending.operations();
            if (!queueUnnumberedEdit(operations, collection, bodies->first, bodies->second, patch))
                return false;
            m_pending.setOperations(std::move(operations));
            return true;
        };
        WriteRequest byServerId = update(collection, QString(), std::move(patch));
        co_return co_await followCreate(outgoing, ticket, std::move(byServerId), queueEdit);
    }
    if (!queued)
        co_return co_await refuseWrite(unsyncedRecordText());
    co_return co_await reportQueued();
}

// The create took its ticket earlier, so once this ticket is served the create's turn is over.
// With an id from the server, the change goes out as an ordinary write; without one, it is offered
// to the queue; if the queue has no matching create either, it is refused.
QCoro::Task<Repository::WriteOutcome> Repository::followCreate(std::shared_ptr<OutgoingCreate> outgoing, quint64 ticket,
                                                               WriteRequest byServerId,
                                                               std::function<bool()> queueChange)
{
    // The repository can be destroyed during the wait. The guard is tested before any member is
    // used again, and a change whose repository is gone counts as dropped.
    const QPointer<Repository> alive(this);
    co_await awaitTurn(ticket);
    if (!alive)
        co_return WriteOutcome::Dropped;
    if (outgoing->serverId) {
        // Replaces the path that was built with an empty id.
        byServerId.path = recordPath(outgoing->collection, *outgoing->serverId);
        // The turn is still held here and goes along to writeInTurn, so this branch does not call
        // endTurn. The null argument says that this write is not itself a create.
        co_return co_await writeInTurn(std::move(byServerId), nullptr);
    }
    const bool queued = queueChange();
    // The turn ends only after the queue has been changed, so that the next write in line finds
    // the change already queued ahead of it.
    endTurn();
    if (!queued)
        co_return co_await refuseWrite(unsyncedRecordText());
    co_return co_await reportQueued();
}

// ---- tasks ----

QCoro::Task<> Repository::createTask(TodoTask task)
{
    // The body has to be made first, since the local change moves the task into the list. The
    // lambda refers to the parameter, which lives in this coroutine until edit is done, and it
    // must run only once because a second run would append a moved-from task.
    WriteRequest request = creation(tasksPath, taskCreateBody(task));
    co_await edit([&task](LumoraData &data) { data.tasks.append(std::move(task)); }, std::move(request));
}

// The two overloads hand over to each other by id: an empty id goes to the one taking a task, a
// filled id comes back here. Each passes on only what the other handles itself, so they do not
// loop.
QCoro::Task<> Repository::updateTask(QString id, JSONValue::Object patch)
{
    if (id.isEmpty()) {
        // Without a number of its own, the id names only the first such task (as lookups do).
        if (const TodoTask *task = firstWithId(m_data.tasks, id)) {
            // The task is copied into the parameter of the other overload, so the pointer into the
            // list is no longer needed once that overload changes it.
            co_await updateTask(*task, std::move(patch));
            co_return;
        }
    }
    // The patch is copied into the request and not moved, because the lambda reads it too. If the
    // id is not in the local copy, nothing changes here, but the request is passed on all the
    // same.
    co_await edit(
        [&](LumoraData &data) {
            if (TodoTask *task = firstWithId(data.tasks, id))
                applyTaskPatch(*task, patch);
        },
        update(tasksPath, id, patch));
}

QCoro::Task<> Repository::deleteTask(QString id)
{
    if (id.isEmpty()) {
        // Without a number of its own, the id names only the first such task (as lookups do).
        if (const TodoTask *task = firstWithId(m_data.tasks, id)) {
            co_await deleteTask(*task);
            co_return;
        }
    }
    co_await edit([&id](LumoraData &data) { removeWithId(data.tasks, id); }, removal(tasksPath, id));
}

QCoro::Task<> Repository::deleteTask(TodoTask task)
{
    if (!task.id.isEmpty()) {
        co_await deleteTask(task.id);
        co_return;
    }
    // This body is the key by which the outgoing or queued create is found. It can be made from
    // the caller's copy because the record removed must equal that copy.
    JSONValue createBody = taskCreateBody(task);
    co_await deleteUnnumbered([&task](LumoraData &data) { return removeFirstEqual(data.tasks, task); }, tasksPath,
                              std::move(createBody));
}

QCoro::Task<> Repository::updateTask(TodoTask task, JSONValue::Object patch)
{
    if (!task.id.isEmpty()) {
        co_await updateTask(task.id, std::move(patch));
        co_return;
    }
    co_await editUnnumbered(
        [&](LumoraData &data) -> CreateBodies {
            const qsizetype index = data.tasks.indexOf(task);
            if (index < 0)
                return std::nullopt;
            // The body before the change must be taken ahead of applyTaskPatch; afterwards the
            // content that identifies the create would be gone.
            JSONValue before = taskCreateBody(data.tasks[index]);
            applyTaskPatch(data.tasks[index], patch);
            return std::pair{std::move(before), taskCreateBody(data.tasks[index])};
        },
        tasksPath, patch);
}

QCoro::Task<> Repository::toggleTaskCompleted(TodoTask task)
{
    if (!task.id.isEmpty()) {
        co_await toggleTaskCompleted(task.id);
        co_return;
    }
    // Whether to finish or reopen is decided from the task passed in, and before it is moved into
    // the call below.
    JSONValue::Object patch = completionToggle(task.completedAt.has_value());
    co_await updateTask(std::move(task), std::move(patch));
}

QCoro::Task<> Repository::toggleTaskCompleted(QString id)
{
    // An id that matches no task is treated as an open one, so the patch carries a finishing time.
    // The pointer is read only here, before any wait.
    const TodoTask *task = firstWithId(m_data.tasks, id);
    JSONValue::Object patch = completionToggle(task && task->completedAt);
    co_await updateTask(std::move(id), std::move(patch));
}

// ---- areas ----

QCoro::Task<> Repository::createArea(QString name, std::optional<QString> color)
{
    Area area;
    // The device gives the area its id at once, so later edits can address it by id and need no
    // detour for unnumbered records. Projects are made the same way.
    area.id = newId(u"a"_qs);
    area.name = std::move(name);
    area.color = color.value_or(u"#E8BCC8"_qs);
    // The position is the number of areas already there: with three areas, the new one gets 3.
    area.order = m_data.areas.size();
    area.archived = false;
    area.createdAt = DateUtils::toISO(QDateTime::currentDateTimeUtc());
    WriteRequest request = creation(areasPath, areaCreateBody(area));
    co_await edit([&area](LumoraData &data) { data.areas.append(std::move(area)); }, std::move(request));
}

QCoro::Task<> Repository::updateArea(QString id, JSONValue::Object patch)
{
    co_await edit(
        [&](LumoraData &data) {
            if (Area *area = firstWithId(data.areas, id))
                applyAreaPatch(*area, patch);
        },
        update(areasPath, id, patch));
}

QCoro::Task<> Repository::deleteArea(QString id)
{
    co_await edit(
        [&id](LumoraData &data) {
            removeWithId(data.areas, id);
            // Projects of the deleted area stay and merely lose their link to it. This is done in
            // the local copy only; the single request sent is the deletion of the area.
            for (Project &project : data.projects) {
                if (project.areaId == id)
                    project.areaId.reset();
            }
        },
        removal(areasPath, id));
}

// ---- projects ----

QCoro::Task<> Repository::createProject(QString name, std::optional<QString> areaId, QString kind,
                                        std::optional<QString> color)
{
    Project project;
    project.id = newId(u"p"_qs);
    project.name = std::move(name);
    project.areaId = std::move(areaId);
    project.kind = std::move(kind);
    project.color = std::move(color).value_or(u"#5AD8A6"_qs);
    project.archived = false;
    project.order = m_data.projects.size();
    project.notes = QString();
    WriteRequest request = creation(projectsPath, projectCreateBody(project));
    co_await edit([&project](LumoraData &data) { data.projects.append(std::move(project)); }, std::move(request));
}

QCoro::Task<> Repository::updateProject(QString id, JSONValue::Object patch)
{
    co_await edit(
        [&](LumoraData &data) {
            if (Project *project = firstWithId(data.projects, id))
                applyProjectPatch(*project, patch);
        },
        update(projectsPath, id, patch));
}

QCoro::Task<> Repository::deleteProject(QString id)
{
    co_await edit(
        [&id](LumoraData &data) {
            removeWithId(data.projects, id);
            // As with areas, the tasks survive without their project, and no separate write is
            // sent for them.
            for (TodoTask &task : data.tasks) {
                if (task.projectId == id)
                    task.projectId.reset();
            }
        },
        removal(projectsPath, id));
}

// ---- transactions ----

QCoro::Task<Repository::WriteOutcome> Repository::createTransaction(LedgerTransaction transaction)
{
    WriteRequest request = creation(transactionsPath, transactionCreateBody(transaction));
    // New entries go to the front, while the other creates append. Among entries added here that
    // still have the empty id, a lookup by id therefore finds the latest one first, where for
    // tasks it finds the earliest.
    co_return co_await edit([&transaction](LumoraData &data) { data.transactions.prepend(std::move(transaction)); },
                            std::move(request));
}

QCoro::Task<Repository::WriteOutcome> Repository::updateTransaction(QString id, JSONValue::Object patch)
{
    if (id.isEmpty()) {
        // As for tasks, the empty id stands for the first such entry, which is copied and handled
        // by its content. The outcome is passed back unchanged for the caller to act on.
        if (const LedgerTransaction *transaction = firstWithId(m_data.transactions, id))
            co_return co_await updateTransaction(*transaction, std::move(patch));
    }
    co_return co_await edit(
        [&](LumoraData &data) {
            if (LedgerTransaction *transaction = firstWithId(data.transactions, id))
                applyTransactionPatch(*transaction, patch);
        },
        update(transactionsPath, id, patch));
}

QCoro::Task<Repository::WriteOutcome> Repository::deleteTransaction(QString id)
{
    if (id.isEmpty()) {
        if (const LedgerTransaction *transaction = firstWithId(m_data.transactions, id))
            co_return co_await deleteTransaction(*transaction);
    }
    co_return co_await edit([&id](LumoraData &data) { removeWithId(data.transactions, id); },
                            removal(transactionsPath, id));
}

QCoro::Task<Repository::WriteOutcome> Repository::deleteTransaction(LedgerTransaction transaction)
{
    if (!transaction.id.isEmpty())
        co_return co_await deleteTransaction(transaction.id);
    // Made before the removal, as the key to the entry's create in the queue or on its way.
    JSONValue createBody = transactionCreateBody(transaction);
    co_return co_await deleteUnnumbered(
        [&transaction](LumoraData &data) { return removeFirstEqual(data.transactions, transaction); }, transactionsPath,
        std::move(createBody));
}

QCoro::Task<Repository::WriteOutcome> Repository::updateTransaction(LedgerTransaction transaction,
                                                                    JSONValue::Object patch)
{
    if (!transaction.id.isEmpty())
        co_return co_await updateTransaction(transaction.id, std::move(patch));
    co_return co_await editUnnumbered(
        [&](LumoraData &data) -> CreateBodies {
            const qsizetype index = data.transactions.indexOf(transaction);
            if (index < 0)
                return std::nullopt;
            // Taken from the stored entry before the patch is applied, so that the pair holds the
            // old and the new content in that order.
            JSONValue before = transactionCreateBody(data.transactions[index]);
            applyTransactionPatch(data.transactions[index], patch);
            return std::pair{std::move(before), transactionCreateBody(data.transactions[index])};
        },
        transactionsPath, patch);
}

// ---- categories and accounts ----

QCoro::Task<> Repository::createCategory(FinanceCategory category)
{
    WriteRequest request = creation(categoriesPath, categoryCreateBody(category));
    co_await edit([&category](LumoraData &data) { data.categories.append(std::move(category)); }, std::move(request));
}

QCoro::Task<> Repository::updateCategory(QString id, JSONValue::Object patch)
{
    co_await edit(
        [&](LumoraData &data) {
            if (FinanceCategory *category = firstWithId(data.categories, id))
                applyCategoryPatch(*category, patch);
        },
        update(categoriesPath, id, patch));
}

QCoro::Task<> Repository::deleteCategory(QString id)
{
    // Only the category itself goes. Unlike the deletion of an area or project, this leaves the
    // records of other lists as they are, transactions included.
    co_await edit([&id](LumoraData &data) { removeWithId(data.categories, id); }, removal(categoriesPath, id));
}

QCoro::Task<> Repository::createAccount(Account account)
{
    WriteRequest request = creation(accountsPath, accountCreateBody(account));
    co_await edit([&account](LumoraData &data) { data.accounts.append(std::move(account)); }, std::move(request));
}

QCoro::Task<> Repository::updateAccount(QString id, JSONValue::Object patch)
{
    co_await edit(
        [&](LumoraData &data) {
            if (Account *account = firstWithId(data.accounts, id))
                applyAccountPatch(*account, patch);
        },
        update(accountsPath, id, patch));
}

QCoro::Task<> Repository::deleteAccount(QString id)
{
    // Transactions are left untouched here too; the local change is limited to the list of
    // accounts.
    co_await edit([&id](LumoraData &data) { removeWithId(data.accounts, id); }, removal(accountsPath, id));
}

} // namespace lumora
