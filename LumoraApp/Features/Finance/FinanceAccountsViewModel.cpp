/*
 * Turns the accounts of the frame's AppState into card rows and a total, and a form result into a
 * repository write. setFrame subscribes to dataChanged, and each such signal runs rebuild, which
 * replaces the sorted list and the model rows together. Opening the sheet fixes the target in
 * m_editing; save and deleteEdited read it later to tell an edit from a new account. The writes
 * are free coroutines that hold the state and the store by QPointer and know nothing of this
 * object.
 */
#include "FinanceAccountsViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceNumberText.h"
#include "FinanceRootViewModel.h"
#include "finance/FinanceSummary.h"
#include "util/Identifiers.h"
#include "util/MoneyFormatter.h"

#include <QCoroTask>

#include <algorithm>

namespace lumora {

namespace {

const QStringList accountIcons = {u"💵"_qs, u"🏦"_qs, u"💳"_qs, u"📱"_qs, u"💰"_qs, u"🪙"_qs};

// A missing key and an empty text both give nullopt, so newAccount can fall back to "cash" for the
// type and leave icon and colour unset.
std::optional<QString> textOf(const QVariantMap &result, const QString &key)
{
    const QString text = result.value(key).toString();
    return result.contains(key) && !text.isEmpty() ? std::optional<QString>(text) : std::nullopt;
}

// The writes outlive the section: they belong to the state and to the tab's store.
QCoro::Task<> saveEdit(QPointer<AppState> state, QPointer<FinanceStore> store, QString id, JSONValue::Object patch)
{
    // The parameters are values because they live in the coroutine frame across co_await; a
    // reference into m_editing would not survive the next opening of the sheet.
    if (!state || !store)
        co_return;
    co_await store->updateAccount(*state, std::move(id), std::move(patch));
    // Either object may be destroyed while the update is awaited, and its QPointer then reads
    // null, so both are checked again.
    if (state && store)
        co_await store->pullDocument(*state);
}

QCoro::Task<> saveNew(QPointer<AppState> state, QPointer<FinanceStore> store, Account account)
{
    if (!state || !store)
        co_return;
    co_await state->repository().createAccount(std::move(account));
    if (!state)
        co_return;
    // This write goes to the repository directly and not through the store, so its document is
    // published to the state here. Publishing needs only the state; a store that is gone by now
    // skips just the pull.
    state->publishRepositoryDocument();
    if (store)
        co_await store->pullDocument(*state);
}

QCoro::Task<> removeAccount(QPointer<AppState> state, QPointer<FinanceStore> store, QString id)
{
    if (!state || !store)
        co_return;
    co_await state->repository().deleteAccount(std::move(id));
    if (!state)
        co_return;
    // Published before the pull, as in saveNew, so the deletion does not wait for the pull to be
    // handed to the state.
    state->publishRepositoryDocument();
    if (store)
        co_await store->pullDocument(*state);
}

} // namespace

FinanceAccountCardContent::FinanceAccountCardContent(const Account &account)
    : badge(account.icon, account.color), name(account.name),
      typeLabel(FinanceAccountsViewModel::typeLabel(account.type)),
      balanceText(u"¥"_qs + MoneyFormatter::money(account.balance))
{
}

FinanceAccountsViewModel::FinanceAccountsViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceAccountsViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // Cuts every connection from the old state to this object; otherwise its dataChanged would go
    // on triggering rebuild after the frame has changed.
    if (m_frame && m_frame->appState())
        disconnect(m_frame->appState(), nullptr, this, nullptr);
    m_frame = frame;
    if (frame && frame->appState())
        connect(frame->appState(), &AppState::dataChanged, this, &FinanceAccountsViewModel::rebuild);
    // dataChanged reports only later changes, so the current accounts are read once here. With a
    // null frame this empties the list.
    rebuild();
    Q_EMIT frameChanged();
}

void FinanceAccountsViewModel::rebuild()
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    m_accounts = state ? accountsInOrder(state->data().accounts) : QList<Account>();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_accounts.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        const Account &account = m_accounts.at(i);
        // The second role is the index into m_accounts that openEdit takes back, so rows and
        // m_accounts must keep the same order.
        rows.append(
            {keys.next(account.id), {QVariant::fromValue(FinanceAccountCardContent(account)), QVariant(int(i))}});
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT changed();
}

QString FinanceAccountsViewModel::totalText() const
{
    return u"¥"_qs + MoneyFormatter::money(FinanceSummary::totalBalance(m_accounts));
}

QString FinanceAccountsViewModel::typeLabel(const QString &type)
{
    if (type == u"cash")
        return u"现金"_qs;
    if (type == u"bank")
        return u"银行卡"_qs;
    if (type == u"credit")
        return u"信用卡"_qs;
    // "other" and any type not listed above share this label.
    return u"其他"_qs;
}

// The field keys are the ones editPatch and newAccount look up in the result, so a renamed key has
// to change in all three. An account without icon or colour opens with the same 💵 and #E89B3F as a
// new one.
QList<FinanceField> FinanceAccountsViewModel::fields(const std::optional<Account> &account)
{
    const QList<FinanceOption> types = {
        {u"cash"_qs, u"现金"_qs}, {u"bank"_qs, u"银行卡"_qs}, {u"credit"_qs, u"信用卡"_qs}, {u"other"_qs, u"其他"_qs}};
    const QStringList colours = {u"#F26949"_qs, u"#E89B3F"_qs, u"#5A9B6E"_qs, u"#7B96B5"_qs,
                                 u"#B66B5F"_qs, u"#CBBFD9"_qs, u"#ECC2AC"_qs, u"#8E8E93"_qs};
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, account ? account->name : QString()},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, account ? account->type : u"cash"_qs, types},
        {u"icon"_qs,
         u"图标"_qs,
         FinanceFieldKind::Emoji,
         account ? account->icon.value_or(u"💵"_qs) : u"💵"_qs,
         {},
         accountIcons},
        {u"color"_qs,
         u"颜色"_qs,
         FinanceFieldKind::Color,
         account ? account->color.value_or(u"#E89B3F"_qs) : u"#E89B3F"_qs,
         {},
         colours},
        {u"balance"_qs, u"余额"_qs, FinanceFieldKind::Number,
         account ? FinanceNumberText::formText(account->balance) : u"0"_qs},
    };
}

JSONValue::Object FinanceAccountsViewModel::editPatch(const Account &account, const QVariantMap &result)
{
    JSONValue::Object patch;
    // A key the result lacks stays out of the patch.
    for (const QString &key : {u"name"_qs, u"type"_qs, u"icon"_qs, u"color"_qs}) {
        if (result.contains(key))
            patch.insert(key, JSONValue(result.value(key).toString()));
    }
    if (result.contains(u"balance"_qs)) {
        const double balance = result.value(u"balance"_qs).toDouble();
        // An exact compare with the copy taken when the sheet opened: with 120.5 there, a result
        // of 120.5 leaves the key out and 130 puts it in.
        if (balance != account.balance)
            patch.insert(u"balance"_qs, JSONValue(balance));
    }
    return patch;
}

Account FinanceAccountsViewModel::newAccount(const QVariantMap &result, qsizetype existing)
{
    Account account;
    account.id = newId(u"a");
    // The default name covers only a missing key; an empty text is kept as given.
    account.name = result.contains(u"name"_qs) ? result.value(u"name"_qs).toString() : u"新账户"_qs;
    account.type = textOf(result, u"type"_qs).value_or(u"cash"_qs);
    account.icon = textOf(result, u"icon"_qs);
    account.color = textOf(result, u"color"_qs);
    account.balance = result.contains(u"balance"_qs) ? result.value(u"balance"_qs).toDouble() : 0;
    // With three accounts numbered 0 to 2, the new one gets 3.
    account.order = existing;
    return account;
}

void FinanceAccountsViewModel::openSheet(std::optional<Account> account)
{
    // The fields are read before account is moved away, and both members are set before the
    // signals, because the title and the delete button's state are derived from m_editing.
    m_sheetFields = fields(account);
    m_editing = std::move(account);
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceAccountsViewModel::openEdit(int row)
{
    // The row comes from QML and may lie outside the list, where at() must not be called. The
    // sheet gets a copy, so a later rebuild does not change its target.
    if (row >= 0 && row < m_accounts.size())
        openSheet(m_accounts.at(row));
}

void FinanceAccountsViewModel::openNew()
{
    openSheet(std::nullopt);
}

void FinanceAccountsViewModel::save(const QVariantMap &result)
{
    if (!m_frame || !m_frame->appState())
        return;
    AppState *state = m_frame->appState();
    // The returned task is not awaited: save returns to the form while the write goes on.
    if (m_editing)
        saveEdit(state, &m_frame->store(), m_editing->id, editPatch(*m_editing, result));
    else
        saveNew(state, &m_frame->store(), newAccount(result, state->data().accounts.size()));
}

void FinanceAccountsViewModel::deleteEdited()
{
    // After openNew m_editing is empty, so nothing is deleted.
    if (m_frame && m_frame->appState() && m_editing)
        removeAccount(m_frame->appState(), &m_frame->store(), m_editing->id);
}

} // namespace lumora
