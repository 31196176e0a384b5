#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
#include "finance/FinanceTemplateEndpoints.h"
#include "model/LumoraData.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One template's row.
struct FinanceTemplateRowContent {
    Q_GADGET
    QML_VALUE_TYPE(financeTemplateRowContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isIncome MEMBER isIncome CONSTANT)
    Q_PROPERTY(QString usageText MEMBER usageText CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount MEMBER amount CONSTANT)

public:
    FinanceTemplateRowContent() = default;
    explicit FinanceTemplateRowContent(const FinanceTemplate &financeTemplate);

    FinanceBadgeContent badge;
    QString name;
    bool isIncome = false;
    QString usageText; // "用了 3 次 · 最近 03-05"
    FinanceAmountContent amount;

    bool operator==(const FinanceTemplateRowContent &) const = default;
};

// What a save of the template form sends: a creation, or the patch of an existing template.
struct FinanceTemplateSave {
    std::optional<FinanceTemplateCreate> create;
    QVariantMap patch;
};

// The ledger's "模板" section: the quick-record templates in the server's order, their form, and their
// deletion after a confirmation. Writes go straight to the server's template endpoints, then the store
// reloads; a failure ends in the store's error text, the screen's own name check in its page error.
class FinanceTemplatesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(lumora::KeyedListModel *templates READ templatesModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteTargetChanged)

public:
    static inline const QStringList emojiPalette = {u"⚡"_qs, u"☕"_qs, u"🍜"_qs, u"🚌"_qs, u"⛽"_qs, u"🛒"_qs,
                                                    u"💊"_qs, u"🎬"_qs, u"💰"_qs, u"📱"_qs, u"🏠"_qs, u"·"_qs};

    explicit FinanceTemplatesViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    bool isEmpty() const { return m_templates.isEmpty(); }
    // The page error, else the store's text.
    QString errorText() const;
    const std::optional<QString> &pageError() const { return m_pageError; }
    // Roles "card" (FinanceTemplateRowContent) and "row" (the index in the store's list).
    KeyedListModel *templatesModel() { return &m_rows; }

    QString sheetTitle() const { return m_editing ? u"编辑模板"_qs : u"新建模板"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }
    QString deleteMessage() const;

    // "新建模板" clears the page error; a row's tap does not.
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void openEdit(int row);
    Q_INVOKABLE void save(const QVariantMap &result);
    // The form's confirmed "删除".
    Q_INVOKABLE void deleteEdited();
    // A row's trash button, then the dialog's "删除".
    Q_INVOKABLE void askDelete(int row);
    Q_INVOKABLE void confirmDelete();

    // "用了 N 次" and, with a readable last use, " · 最近 MM-dd".
    static QString usageText(const FinanceTemplate &financeTemplate);
    static QList<FinanceField> fields(const std::optional<FinanceTemplate> &financeTemplate, const LumoraData &data);
    // What the form's result sends for the edited template, or for a new one; nothing for an empty name.
    static std::optional<FinanceTemplateSave> request(const QVariantMap &result,
                                                      const std::optional<FinanceTemplate> &editing);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void errorTextChanged();
    void sheetChanged();
    void sheetRequested();
    void deleteTargetChanged();
    void deleteRequested();

private:
    void rebuild();
    void setPageError(std::optional<QString> message);
    void startDelete(const QString &id);

    QPointer<FinanceRootViewModel> m_frame;
    QList<FinanceTemplate> m_templates;
    KeyedListModel m_rows{{"card", "row"}};
    std::optional<QString> m_pageError;
    std::optional<FinanceTemplate> m_editing;
    QList<FinanceField> m_sheetFields;
    std::optional<FinanceTemplate> m_deleteTarget;
};

} // namespace lumora
