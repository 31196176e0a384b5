/*
 * Shows the document's expense and income categories as tiles and turns the edit form's result
 * into repository writes. rebuild() refills the lists and tiles when the state reports a data
 * change. openEdit() and openNew() set m_editing, and save() and deleteEdited() later go by it, so
 * a sheet has to be opened before either is called. The writes are coroutines that wait for the
 * repository, publish its document and then pull through the store, without touching this object.
 */
#include "FinanceCategoriesViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceRootViewModel.h"
#include "util/Identifiers.h"

#include <QCoroTask>

#include <algorithm>

namespace lumora {

namespace {

// A missing key and an empty text both count as no value, so callers can put their default in one
// place.
std::optional<QString> textOf(const QVariantMap &result, const QString &key)
{
    const QString text = result.value(key).toString();
    return result.contains(key) && !text.isEmpty() ? std::optional<QString>(text) : std::nullopt;
}

QList<KeyedListModel::Row> tilesOf(const QList<FinanceCategory> &categories)
{
    QList<KeyedListModel::Row> rows;
    rows.reserve(categories.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const FinanceCategory &category = categories.at(i);
        // The last role is the index in this same list; openEdit() takes it back to find the
        // category.
        rows.append({keys.next(category.id),
                     {QVariant::fromValue(FinanceBadgeContent(category.icon, category.color)), category.name,
                      QVariant(int(i))}});
    }
    return rows;
}

// The writes outlive the section: they belong to the state and to the tab's store.
QCoro::Task<> pullAfter(QPointer<AppState> state, QPointer<FinanceStore> store)
{
    // The caller has waited for the repository in the meantime, and the state may be gone by now;
    // the QPointer is null then.
    if (!state)
        co_return;
    // Published before the pull, so the local write is announced without waiting for the store,
    // and also when the store is gone.
    state->publishRepositoryDocument();
    if (store)
        co_await store->pullDocument(*state);
}

// The parameters are taken by value because the coroutine keeps them across its waits; references
// to the caller's objects could dangle after the first one.
QCoro::Task<> saveEdit(QPointer<AppState> state, QPointer<FinanceStore> store, QString id, JSONValue::Object patch)
{
    if (!state)
        co_return;
    co_await state->repository().updateCategory(std::move(id), std::move(patch));
    co_await pullAfter(state, store);
}

QCoro::Task<> saveNew(QPointer<AppState> state, QPointer<FinanceStore> store, FinanceCategory category)
{
    if (!state)
        co_return;
    // pullAfter() comes only after this wait, so that the document it publishes follows the write.
    co_await state->repository().createCategory(std::move(category));
    co_await pullAfter(state, store);
}

QCoro::Task<> removeCategory(QPointer<AppState> state, QPointer<FinanceStore> store, QString id)
{
    if (!state)
        co_return;
    co_await state->repository().deleteCategory(std::move(id));
    co_await pullAfter(state, store);
}

} // namespace

FinanceCategoriesViewModel::FinanceCategoriesViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceCategoriesViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    if (m_frame && m_frame->appState())
        disconnect(m_frame->appState(), nullptr, this, nullptr);
    m_frame = frame;
    if (frame && frame->appState())
        connect(frame->appState(), &AppState::dataChanged, this, &FinanceCategoriesViewModel::rebuild);
    // Runs for a null frame as well, which empties both lists and their tiles.
    rebuild();
    Q_EMIT frameChanged();
}

void FinanceCategoriesViewModel::rebuild()
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    const QList<FinanceCategory> all = state ? state->data().categories : QList<FinanceCategory>();
    // A category whose type is neither of these two texts appears in no list.
    m_expense = ofType(all, u"expense"_qs);
    m_income = ofType(all, u"income"_qs);
    m_expenseTiles.setRows(tilesOf(m_expense));
    m_incomeTiles.setRows(tilesOf(m_income));
    Q_EMIT changed();
}

QString FinanceCategoriesViewModel::expenseTitle() const
{
    return u"支出分类（"_qs + QString::number(m_expense.size()) + u"）";
}

QString FinanceCategoriesViewModel::incomeTitle() const
{
    return u"收入分类（"_qs + QString::number(m_income.size()) + u"）";
}

QList<FinanceCategory> FinanceCategoriesViewModel::ofType(const QList<FinanceCategory> &categories, const QString &type)
{
    QList<FinanceCategory> list;
    // The comparison is exact, including case. The copy keeps document order, which the sorting
    // below starts from.
    std::copy_if(categories.begin(), categories.end(), std::back_inserter(list),
                 [&](const FinanceCategory &category) { return category.type == type; });
    return categoriesInOrder(list);
}

QList<FinanceField> FinanceCategoriesViewModel::fields(const std::optional<FinanceCategory> &category,
                                                       const QString &newType)
{
    const QList<FinanceOption> types = {{u"expense"_qs, u"支出"_qs}, {u"income"_qs, u"收入"_qs}};
    // Both aeroplanes: with the emoji presentation selector and without, as stored icons have them.
    const QStringList icons = {u"🏠"_qs,    u"🍜"_qs, u"🚇"_qs, u"🛍"_qs,   u"🎮"_qs, u"💊"_qs, u"📱"_qs,
                               u"🚗"_qs,    u"☕"_qs, u"🍔"_qs, u"✈️"_qs, u"🎬"_qs, u"💡"_qs, u"📈"_qs,
                               u"🛒"_qs, u"📚"_qs, u"🎁"_qs, u"💼"_qs,      u"✈"_qs, u"·"_qs};
    const QStringList colours = {u"#F26949"_qs, u"#E89B3F"_qs, u"#5A9B6E"_qs, u"#7B96B5"_qs,
                                 u"#B66B5F"_qs, u"#CBBFD9"_qs, u"#ECC2AC"_qs, u"#8E8E93"_qs};
    // The first text of each field is the key under which editPatch() and newCategory() look for
    // its value in the form's result; the two sides have to change together. An existing category
    // without an icon or colour starts from the same defaults as a new one.
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, category ? category->name : QString()},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, category ? category->type : newType, types},
        {u"icon"_qs,
         u"图标"_qs,
         FinanceFieldKind::Emoji,
         category ? category->icon.value_or(u"·"_qs) : u"·"_qs,
         {},
         icons},
        {u"color"_qs,
         u"颜色"_qs,
         FinanceFieldKind::Color,
         category ? category->color.value_or(u"#F26949"_qs) : u"#F26949"_qs,
         {},
         colours},
    };
}

JSONValue::Object FinanceCategoriesViewModel::editPatch(const QVariantMap &result)
{
    JSONValue::Object patch;
    // Only keys present in the result enter the patch: a result with just "name" gives a patch
    // with just "name". An empty text is kept as an empty text here, whereas newCategory() treats
    // an empty type, icon or colour as absent.
    for (const QString &key : {u"name"_qs, u"type"_qs, u"icon"_qs, u"color"_qs}) {
        if (result.contains(key))
            patch.insert(key, JSONValue(result.value(key).toString()));
    }
    return patch;
}

FinanceCategory FinanceCategoriesViewModel::newCategory(const QVariantMap &result, qsizetype existing)
{
    FinanceCategory category;
    category.id = newId(u"c");
    // The default name stands in for a missing key only; a name that is present but empty stays
    // empty.
    category.name = result.contains(u"name"_qs) ? result.value(u"name"_qs).toString() : u"新分类"_qs;
    category.type = textOf(result, u"type"_qs).value_or(u"expense"_qs);
    category.icon = textOf(result, u"icon"_qs);
    category.color = textOf(result, u"color"_qs);
    // The count covers both types: with 7 expense and 5 income categories the new one gets 12,
    // which places it last when the stored orders run from 0 to 11.
    category.order = existing;
    return category;
}

void FinanceCategoriesViewModel::openSheet(std::optional<FinanceCategory> category, const QString &newType)
{
    // The fields are read from the category before it is moved into m_editing.
    m_sheetFields = fields(category, newType);
    m_editing = std::move(category);
    // The sheet's properties are announced before the request to open it, so it opens with the new
    // title and fields.
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceCategoriesViewModel::openEdit(const QString &type, int row)
{
    // Any type but "income" means the expense list, as in openNew(). The category is copied into
    // m_editing, so a rebuild while the sheet is open does not change which one is edited.
    const QList<FinanceCategory> &list = type == u"income" ? m_income : m_expense;
    if (row >= 0 && row < list.size())
        openSheet(list.at(row), {});
}

void FinanceCategoriesViewModel::openNew(const QString &type)
{
    openSheet(std::nullopt, type == u"income" ? u"income"_qs : u"expense"_qs);
}

void FinanceCategoriesViewModel::save(const QVariantMap &result)
{
    if (!m_frame || !m_frame->appState())
        return;
    AppState *state = m_frame->appState();
    // An edit sends only the id and the patch, not the copy held in m_editing. The task is not
    // awaited here: it goes on after save() has returned.
    if (m_editing)
        saveEdit(state, &m_frame->store(), m_editing->id, editPatch(result));
    else
        saveNew(state, &m_frame->store(), newCategory(result, state->data().categories.size()));
}

void FinanceCategoriesViewModel::deleteEdited()
{
    // For a new category m_editing is empty, so there is nothing to delete.
    if (m_frame && m_frame->appState() && m_editing)
        removeCategory(m_frame->appState(), &m_frame->store(), m_editing->id);
}

} // namespace lumora
