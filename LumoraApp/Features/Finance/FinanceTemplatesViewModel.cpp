/*
 * Backs the template page of the ledger tab: it turns the store's templates into rows, fills the
 * edit sheet's fields, and turns the sheet's result into a create or a patch. Data comes in
 * through the store's templatesChanged, which makes rebuild() copy the list and replace the rows.
 * Rows are addressed by their index in that copy, and openEdit() and askDelete() keep the template
 * they picked by value. Saves and deletions run as free coroutines on the store, whose reload
 * brings the new list back through the same signal. The sheet must be opened before save(), since
 * m_editing decides between creating and changing.
 */
#include "FinanceTemplatesViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceFormOptions.h"
#include "FinanceNumberText.h"
#include "api/Attempt.h"
#include "util/DateUtils.h"

namespace lumora {

namespace {

// A missing key and an empty text both come out as nothing, so the empty id of the "not specified"
// option counts as no choice.
std::optional<QString> presentText(const QVariantMap &result, const QString &key)
{
    const QString text = result.value(key).toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The deletion outlives the section: it belongs to the tab's store.
QCoro::Task<> deleteTemplate(QPointer<FinanceStore> store, QString id)
{
    if (!store || !store->api())
        co_return;
    if (const std::optional<QString> failure = co_await failureOf(deleteFinanceTemplate(*store->api(), id))) {
        // The store may have gone during the request, so the pointer is tested again after the
        // await.
        if (store)
            store->setErrorMessage(*failure);
        co_return;
    }
    if (store)
        co_await store->load();
}

// A create goes through the store's createTemplate(), which reports its failure and reloads by
// itself. A change is sent directly to the endpoint, so the error text and the reload are handled
// here.
QCoro::Task<> saveTemplate(QPointer<FinanceStore> store, QString id, FinanceTemplateSave request)
{
    if (!store || !store->api())
        co_return;
    if (request.create) {
        co_await store->createTemplate(std::move(*request.create));
        co_return;
    }
    if (const std::optional<QString> failure =
            co_await failureOf(updateFinanceTemplate(*store->api(), std::move(id), std::move(request.patch)))) {
        if (store)
            store->setErrorMessage(*failure);
        co_return;
    }
    if (store)
        co_await store->load();
}

QList<FinanceOption> categoryOptions(const QList<FinanceCategory> &categories)
{
    // The empty id leads the list and matches the value fields() gives a template without a
    // category, so that entry is the one selected then.
    QList<FinanceOption> options{{QString(), FinanceFormOptions::noChoiceLabel}};
    for (const FinanceCategory &category : categoriesInOrder(categories)) {
        const QString kind = category.type == u"income" ? u"收入"_qs : u"支出"_qs;
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name + u"（" + kind + u"）"});
    }
    return options;
}

} // namespace

FinanceTemplateRowContent::FinanceTemplateRowContent(const FinanceTemplate &financeTemplate)
    : badge(financeTemplate.icon, std::nullopt), name(financeTemplate.name), isIncome(financeTemplate.isIncome()),
      usageText(FinanceTemplatesViewModel::usageText(financeTemplate)),
      amount(financeTemplate.amount, financeTemplate.isIncome())
{
}

FinanceTemplatesViewModel::FinanceTemplatesViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceTemplatesViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // Without this the former store would go on triggering rebuilds and error updates here.
    if (m_frame)
        disconnect(&m_frame->store(), nullptr, this, nullptr);
    m_frame = frame;
    if (frame) {
        connect(&frame->store(), &FinanceStore::templatesChanged, this, &FinanceTemplatesViewModel::rebuild);
        connect(&frame->store(), &FinanceStore::errorMessageChanged, this,
                &FinanceTemplatesViewModel::errorTextChanged);
    }
    // The store may have loaded before the frame was set, and no templatesChanged would follow for
    // that list.
    rebuild();
    Q_EMIT frameChanged();
    Q_EMIT errorTextChanged();
}

void FinanceTemplatesViewModel::rebuild()
{
    m_templates = m_frame ? m_frame->store().templates() : QList<FinanceTemplate>();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_templates.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_templates.size(); ++i) {
        const FinanceTemplate &financeTemplate = m_templates.at(i);
        // The index goes with the content because openEdit() and askDelete() look templates up by
        // position in m_templates; both are replaced together here.
        rows.append(
            {keys.next(financeTemplate.id), {QVariant::fromValue(FinanceTemplateRowContent(financeTemplate)), int(i)}});
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT changed();
}

// The page's own message, such as a missing name, hides the store's until it is cleared.
QString FinanceTemplatesViewModel::errorText() const
{
    if (m_pageError)
        return *m_pageError;
    return m_frame ? m_frame->store().errorMessageText() : QString();
}

void FinanceTemplatesViewModel::setPageError(std::optional<QString> message)
{
    if (message == m_pageError)
        return;
    m_pageError = std::move(message);
    Q_EMIT errorTextChanged();
}

QString FinanceTemplatesViewModel::deleteMessage() const
{
    return (m_deleteTarget ? m_deleteTarget->name : QString()) + u" 删掉后就不会再出现在速记条里了";
}

QString FinanceTemplatesViewModel::usageText(const FinanceTemplate &financeTemplate)
{
    QString text = u"用了 "_qs + QString::number(financeTemplate.useCount) + u" 次";
    // A template with no readable last use shows the count alone. Of a day key such as 2024-03-09
    // the last five characters are kept, 03-09.
    if (const std::optional<QDateTime> day = DateUtils::parseDay(financeTemplate.lastUsed))
        text += u" · 最近 " + DateUtils::dayKey(*day).right(5);
    return text;
}

// The field keys are the ones request() reads back, so the two must change together. Without a
// template the sheet starts as an expense with an empty amount.
QList<FinanceField> FinanceTemplatesViewModel::fields(const std::optional<FinanceTemplate> &financeTemplate,
                                                      const LumoraData &data)
{
    const QList<FinanceOption> types = {{u"expense"_qs, u"支出"_qs}, {u"income"_qs, u"收入"_qs}};
    const std::optional<FinanceTemplate> &t = financeTemplate;
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, t ? t->name : QString()},
        {u"icon"_qs, u"图标"_qs, FinanceFieldKind::Emoji, t ? t->icon.value_or(u"·"_qs) : u"·"_qs, {}, emojiPalette},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, t ? t->type : u"expense"_qs, types},
        {u"amount"_qs, u"金额"_qs, FinanceFieldKind::Number, t ? FinanceNumberText::formText(t->amount) : QString()},
        {u"categoryId"_qs, u"分类"_qs, FinanceFieldKind::Select, t ? t->categoryId.value_or(QString()) : QString(),
         categoryOptions(data.categories)},
        {u"accountId"_qs, u"账户"_qs, FinanceFieldKind::Select, t ? t->accountId.value_or(QString()) : QString(),
         FinanceFormOptions::accounts(data.accounts)},
        {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, t ? t->note.value_or(QString()) : QString()},
    };
}

// Gives nothing when the name is blank after trimming, which save() reports as a page error.
// Otherwise exactly one side is filled: create for a new template, patch for an edited one.
std::optional<FinanceTemplateSave> FinanceTemplatesViewModel::request(const QVariantMap &result,
                                                                      const std::optional<FinanceTemplate> &editing)
{
    const QString name = result.value(u"name"_qs).toString().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const QString type = result.contains(u"type"_qs) ? result.value(u"type"_qs).toString() : u"expense"_qs;
    // Missing or non-numeric text becomes 0.
    const double amount = result.value(u"amount"_qs).toDouble();
    const QString icon = presentText(result, u"icon"_qs).value_or(u"·"_qs);
    const QString note = result.value(u"note"_qs).toString().trimmed();
    const std::optional<QString> categoryId = presentText(result, u"categoryId"_qs);
    const std::optional<QString> accountId = presentText(result, u"accountId"_qs);

    FinanceTemplateSave save;
    if (!editing) {
        save.create = FinanceTemplateCreate{name, icon, type, amount, categoryId, accountId, note};
        return save;
    }
    // "— 不指定 —" clears what the template named: a key left out would keep it.
    const auto idOrNull = [](const std::optional<QString> &id) {
        return id ? QVariant(*id) : QVariant::fromValue(nullptr);
    };
    save.patch = {{u"name"_qs, name},
                  {u"icon"_qs, icon},
                  {u"type"_qs, type},
                  {u"amount"_qs, amount},
                  {u"note"_qs, note},
                  {u"categoryId"_qs, idOrNull(categoryId)},
                  {u"accountId"_qs, idOrNull(accountId)}};
    return save;
}

void FinanceTemplatesViewModel::openNew()
{
    if (!m_frame || !m_frame->appState())
        return;
    setPageError(std::nullopt);
    // An empty m_editing is what makes the next save() a create.
    m_editing.reset();
    m_sheetFields = fields(std::nullopt, m_frame->appState()->data());
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceTemplatesViewModel::openEdit(int row)
{
    if (!m_frame || !m_frame->appState() || row < 0 || row >= m_templates.size())
        return;
    // A copy, so a reload while the sheet is open cannot change which template is saved or
    // deleted.
    m_editing = m_templates.at(row);
    m_sheetFields = fields(m_editing, m_frame->appState()->data());
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceTemplatesViewModel::save(const QVariantMap &result)
{
    std::optional<FinanceTemplateSave> saving = request(result, m_editing);
    if (!saving) {
        setPageError(u"请填写模板名称"_qs);
        return;
    }
    // Cleared before sending, so that a failure the store reports can show through errorText().
    setPageError(std::nullopt);
    // The returned task is dropped: the coroutine has already started and goes on without this
    // object, as it holds only the store and its own copies.
    if (m_frame)
        saveTemplate(&m_frame->store(), m_editing ? m_editing->id : QString(), std::move(*saving));
}

void FinanceTemplatesViewModel::deleteEdited()
{
    if (m_editing)
        startDelete(m_editing->id);
}

void FinanceTemplatesViewModel::askDelete(int row)
{
    if (row < 0 || row >= m_templates.size())
        return;
    m_deleteTarget = m_templates.at(row);
    Q_EMIT deleteTargetChanged();
    Q_EMIT deleteRequested();
}

void FinanceTemplatesViewModel::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    // Copied before the reset destroys the target. With the target gone, a second confirmation
    // does nothing.
    const QString id = m_deleteTarget->id;
    m_deleteTarget.reset();
    Q_EMIT deleteTargetChanged();
    startDelete(id);
}

void FinanceTemplatesViewModel::startDelete(const QString &id)
{
    if (m_frame)
        deleteTemplate(&m_frame->store(), id);
}

} // namespace lumora
