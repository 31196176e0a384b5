/*
 * Holds the state of the transaction form from the moment a draft is opened until its writes end.
 * Opening copies the draft into the fields and fills an empty category or account from the
 * remembered choices; the setters and templates then change those fields and signal the view.
 * Saving reads the amount, packs the fields into one request and hands it to a coroutine that
 * works on its own copies. Options are computed on demand from the state and store, so a change
 * there only needs optionsChanged.
 */
#include "FinanceTxSheetModel.h"

#include "FinanceLastUsed.h"
#include "FinanceNumberText.h"
#include "FinanceRootViewModel.h"
#include "finance/FinanceAmountExpression.h"
#include "finance/ParseDecimal.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <algorithm>

namespace lumora {

namespace {

// The form uses an empty id for "nothing chosen"; the request uses an empty optional, so the two
// are translated here.
std::optional<QString> chosen(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

} // namespace

FinanceTxSheetModel::FinanceTxSheetModel(QObject *parent) : QObject(parent)
{
}

void FinanceTxSheetModel::setFrame(FinanceRootViewModel *frame)
{
    // Setting the same frame again must not reopen the draft, which would overwrite what the user
    // has typed.
    if (frame == m_frame)
        return;
    m_frame = frame;
    Q_EMIT frameChanged();
    // A frame without a draft is kept, but the form stays as it is.
    if (frame && frame->txDraft())
        open(frame->appState(), &frame->store(), *frame->txDraft());
}

void FinanceTxSheetModel::open(AppState *state, FinanceStore *store, FinanceTxDraft draft)
{
    // Old connections go first: opening again on the same state or store would otherwise connect
    // twice and signal each change twice.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_state = state;
    m_store = store;
    m_draft = std::move(draft);
    if (state)
        connect(state, &AppState::dataChanged, this, &FinanceTxSheetModel::optionsChanged);
    if (store)
        connect(store, &FinanceStore::templatesChanged, this, &FinanceTxSheetModel::optionsChanged);

    // The type has to be in place before showDefaults(), which looks for a category among those of
    // m_type.
    m_type = m_draft.type;
    m_amountText = FinanceNumberText::plainAmount(m_draft.amount);
    m_categoryId = m_draft.categoryId.value_or(QString());
    m_accountId = m_draft.accountId.value_or(QString());
    // A day key that does not parse falls back to today. The planned date starts on the same day
    // and is changed separately afterwards.
    const std::optional<QDateTime> day = DateUtils::parseDay(m_draft.date);
    m_date = day ? day->date() : today();
    m_plannedDate = m_date;
    m_note = m_draft.note;
    showDefaults();
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

QString FinanceTxSheetModel::title() const
{
    return m_draft.transaction ? u"编辑流水"_qs : u"记一笔"_qs;
}

QDate FinanceTxSheetModel::today() const
{
    // Prefers the state's clock, so that "today" agrees with the rest of the app; the system time
    // serves only when there is no state.
    return (m_state ? m_state->clock().now() : QDateTime::currentDateTime()).date();
}

QList<FinanceCategory> FinanceTxSheetModel::categoriesOfType(const QString &type) const
{
    QList<FinanceCategory> found;
    if (m_state) {
        for (const FinanceCategory &category : m_state->data().categories) {
            if (category.type == type)
                found.append(category);
        }
    }
    return found;
}

std::optional<FinanceCategory> FinanceTxSheetModel::selectedCategory() const
{
    if (!m_state || m_categoryId.isEmpty())
        return std::nullopt;
    return m_state->data().category(m_categoryId);
}

QString FinanceTxSheetModel::templateNamePlaceholder() const
{
    const std::optional<FinanceCategory> category = selectedCategory();
    return category ? category->name : u"常用"_qs;
}

QList<FinanceOption> FinanceTxSheetModel::categoryOptions() const
{
    QList<FinanceOption> options;
    // The label is the icon, a space and the name, with "·" standing in for a missing icon: "☕"
    // and "咖啡" give "☕ 咖啡".
    for (const FinanceCategory &category : categoriesInOrder(categoriesOfType(m_type)))
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
    // The placeholder keeps the list from ever being empty, which showDefaults() relies on when it
    // takes the first option.
    if (options.isEmpty())
        options.append({QString(), u"（暂无分类）"_qs});
    return options;
}

QList<FinanceOption> FinanceTxSheetModel::accountOptions() const
{
    QList<FinanceOption> options;
    if (m_state) {
        for (const Account &account : accountsInOrder(m_state->data().accounts))
            options.append({account.id, account.name});
    }
    if (options.isEmpty())
        options.append({QString(), u"（暂无账户）"_qs});
    return options;
}

QList<FinanceTemplate> FinanceTxSheetModel::quickTemplates() const
{
    return m_store ? lumora::quickTemplates(m_store->templates()) : QList<FinanceTemplate>();
}

QList<FinanceTemplateChipContent> FinanceTxSheetModel::quickTemplateChips() const
{
    QList<FinanceTemplateChipContent> chips;
    for (const FinanceTemplate &financeTemplate : quickTemplates())
        chips.append(FinanceTemplateChipContent(financeTemplate));
    return chips;
}

// Fills only what the draft left empty, so a category or account given by the draft is kept. A
// remembered id counts only while it still exists.
void FinanceTxSheetModel::showDefaults()
{
    if (!m_state)
        return;
    const FinanceLastUsed lastUsed(m_state->settings());
    if (m_categoryId.isEmpty()) {
        // These options cover the current type alone, so a category remembered from the other type
        // is not found and the first option is taken. With no categories, that is the placeholder
        // and the id stays empty.
        QList<FinanceOption> options = categoryOptions();
        const QString remembered = lastUsed.categoryId();
        const bool known = std::any_of(options.cbegin(), options.cend(), [&](const FinanceOption &option) {
            return !remembered.isEmpty() && option.id == remembered;
        });
        m_categoryId = known ? remembered : options.first().id;
    }
    if (m_accountId.isEmpty()) {
        // Checks the stored accounts directly; the fallback is the first in stored order, or the
        // empty id when there are none.
        const QList<Account> &accounts = m_state->data().accounts;
        const QString remembered = lastUsed.accountId();
        const bool known = std::any_of(accounts.cbegin(), accounts.cend(), [&](const Account &account) {
            return !remembered.isEmpty() && account.id == remembered;
        });
        m_accountId = known ? remembered : (accounts.isEmpty() ? QString() : accounts.first().id);
    }
}

// Makes the category fit m_type after the type has changed, and emits nothing itself; callers
// signal once they are done. The hint left by a template is tried first and is used up either way,
// so it cannot affect a later change of type.
void FinanceTxSheetModel::afterTypeChange()
{
    const QList<FinanceCategory> categories = categoriesOfType(m_type);
    const auto has = [&](const QString &id) {
        return std::any_of(categories.cbegin(), categories.cend(),
                           [&](const FinanceCategory &category) { return category.id == id; });
    };
    if (!m_templateCategoryHint.isEmpty() && has(m_templateCategoryHint)) {
        m_categoryId = m_templateCategoryHint;
        m_templateCategoryHint.clear();
        return;
    }
    m_templateCategoryHint.clear();
    // A category that also belongs to the new type stays; otherwise the first stored one replaces
    // it, or the empty id if the type has none.
    if (!has(m_categoryId))
        m_categoryId = categories.isEmpty() ? QString() : categories.first().id;
}

// The category options depend on the type, so both signals are needed.
void FinanceTxSheetModel::chooseType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    afterTypeChange();
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

void FinanceTxSheetModel::setAmountText(const QString &text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    Q_EMIT changed();
}

void FinanceTxSheetModel::chooseCategory(const QString &id)
{
    if (id == m_categoryId)
        return;
    m_categoryId = id;
    Q_EMIT changed();
}

void FinanceTxSheetModel::chooseAccount(const QString &id)
{
    if (id == m_accountId)
        return;
    m_accountId = id;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setDate(QDate day)
{
    // Rejecting invalid days keeps m_date usable for the day key built in saveRequest().
    if (!day.isValid() || day == m_date)
        return;
    m_date = day;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setSaveAsTemplate(bool on)
{
    if (on == m_saveAsTemplate)
        return;
    m_saveAsTemplate = on;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setTemplateName(const QString &name)
{
    if (name == m_templateName)
        return;
    m_templateName = name;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setSaveAsPlanned(bool on)
{
    if (on == m_saveAsPlanned)
        return;
    m_saveAsPlanned = on;
    Q_EMIT changed();
}

void FinanceTxSheetModel::setPlannedDate(QDate day)
{
    if (!day.isValid() || day == m_plannedDate)
        return;
    m_plannedDate = day;
    Q_EMIT changed();
}

void FinanceTxSheetModel::evaluateAmount()
{
    const QString text = m_amountText.trimmed();
    // A plain number is left alone, so "12.50" is not reformatted while the user moves between
    // fields.
    if (text.isEmpty() || parseDecimal(text))
        return;
    const std::optional<double> value = FinanceAmountExpression::evaluate(text);
    // Going through setAmountText() signals the change. A result such as 0 from "10-10" leaves the
    // expression visible for correction.
    if (value && *value > 0)
        setAmountText(FinanceNumberText::plainAmount(*value));
}

// The expression reader is tried only when the text is not a plain number. "35+10" gives 45, while
// "0" parses but fails the test for a positive value and gives none.
std::optional<double> FinanceTxSheetModel::amountValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    std::optional<double> value = parseDecimal(trimmed);
    if (!value)
        value = FinanceAmountExpression::evaluate(trimmed);
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

// Collects the fields without changing the form or writing anything. The caller passes an amount
// already checked by amountValue().
FinanceTxSave FinanceTxSheetModel::saveRequest(double amount) const
{
    FinanceTxSave save;
    save.edited = m_draft.transaction;
    save.date = DateUtils::dayKey(m_date.startOfDay());
    save.amount = amount;
    save.type = m_type;
    save.note = m_note;
    save.categoryId = chosen(m_categoryId);
    save.accountId = chosen(m_accountId);
    const std::optional<FinanceCategory> category = selectedCategory();

    const QString templateName = m_templateName.trimmed();
    // A blank name sends no template, even with the switch on.
    if (m_saveAsTemplate && !templateName.isEmpty()) {
        FinanceTemplateCreate financeTemplate;
        financeTemplate.name = templateName;
        financeTemplate.icon = category && category->icon ? *category->icon : u"·"_qs;
        financeTemplate.type = m_type;
        financeTemplate.amount = amount;
        financeTemplate.categoryId = save.categoryId;
        financeTemplate.accountId = save.accountId;
        financeTemplate.note = m_note;
        save.financeTemplate = financeTemplate;
    }
    if (m_saveAsPlanned) {
        // The planned item is named after the trimmed note, then the category, then the fixed
        // text. The note itself is sent untrimmed.
        QString name = m_note.trimmed();
        if (name.isEmpty())
            name = category ? category->name : u"资金计划"_qs;
        // A null variant keeps the key in the body when nothing is chosen.
        const auto idOrNull = [](const std::optional<QString> &id) {
            return id ? QVariant(*id) : QVariant::fromValue(nullptr);
        };
        save.plannedBody = QVariantMap{{u"name"_qs, name},
                                       {u"type"_qs, m_type},
                                       {u"amount"_qs, amount},
                                       {u"expectedDate"_qs, DateUtils::dayKey(m_plannedDate.startOfDay())},
                                       {u"note"_qs, m_note},
                                       {u"categoryId"_qs, idOrNull(save.categoryId)},
                                       {u"accountId"_qs, idOrNull(save.accountId)}};
    }
    return save;
}

void FinanceTxSheetModel::save()
{
    // A second tap during a running save would write the entry twice.
    if (m_isSaving)
        return;
    const std::optional<double> amount = amountValue(m_amountText);
    if (!amount) {
        m_errorMessage = u"请输入有效金额"_qs;
        Q_EMIT changed();
        return;
    }
    m_errorMessage.clear();
    // Set before the task is created, because a QCoro task starts running at once and may finish
    // without suspending; setting it later could leave the flag stuck on.
    m_isSaving = true;
    Q_EMIT changed();
    // With `this` as context the callback is dropped if the sheet is destroyed first, while the
    // task continues on its own copy of the request and guarded pointers. The task yields no
    // value, so its end alone closes the sheet.
    QCoro::connect(saveTransaction(saveRequest(*amount), m_state, m_store), this, [this] {
        m_isSaving = false;
        Q_EMIT changed();
        Q_EMIT closeRequested();
    });
}

// Returns a copy, so the caller's template does not depend on the store's list staying unchanged.
std::optional<FinanceTemplate> FinanceTxSheetModel::findTemplate(const QString &id) const
{
    if (!m_store)
        return std::nullopt;
    for (const FinanceTemplate &financeTemplate : m_store->templates()) {
        if (financeTemplate.id == id)
            return financeTemplate;
    }
    return std::nullopt;
}

void FinanceTxSheetModel::applyTemplate(const QString &id)
{
    const std::optional<FinanceTemplate> financeTemplate = findTemplate(id);
    if (!financeTemplate)
        return;
    // Kept for the comparison below, since m_type is overwritten before the category rule may run.
    const QString typeBefore = m_type;
    m_type = financeTemplate->type;
    m_amountText = FinanceNumberText::plainAmount(financeTemplate->amount);
    // A template without a category or account leaves the current choice in place, whereas a
    // missing note empties the note field.
    if (financeTemplate->categoryId)
        m_categoryId = *financeTemplate->categoryId;
    if (financeTemplate->accountId)
        m_accountId = *financeTemplate->accountId;
    m_note = financeTemplate->note.value_or(QString());
    m_errorMessage.clear();
    // Remembered even if the type stays the same, in which case the next change of type consumes
    // it.
    m_templateCategoryHint = financeTemplate->categoryId.value_or(QString());
    // The type rule runs once the whole tap is done, so that it finds the template's category.
    if (m_type != typeBefore)
        afterTypeChange();
    // Emitted once after every field is set, so listeners do not see a half-filled form.
    Q_EMIT changed();
    Q_EMIT optionsChanged();
}

void FinanceTxSheetModel::useTemplateDirectly(const QString &id)
{
    // This flag is separate from m_isSaving and blocks only a second direct booking.
    if (m_isUsingTemplate)
        return;
    const std::optional<FinanceTemplate> financeTemplate = findTemplate(id);
    if (!financeTemplate)
        return;
    m_isUsingTemplate = true;
    Q_EMIT changed();
    const QString date = DateUtils::todayKey(m_state ? m_state->clock().now() : QDateTime::currentDateTime());
    // Without a store or its api there is nothing to book with, so the busy flag is taken back and
    // the sheet stays open.
    if (!m_store || !m_store->api()) {
        m_isUsingTemplate = false;
        Q_EMIT changed();
        return;
    }
    // The flag is reset for either result, so a refused booking can be tried again; only a
    // successful one closes the sheet.
    QCoro::connect(bookTemplate(*financeTemplate, date, m_state, m_store), this, [this](bool booked) {
        m_isUsingTemplate = false;
        Q_EMIT changed();
        if (booked)
            Q_EMIT closeRequested();
    });
}

} // namespace lumora
