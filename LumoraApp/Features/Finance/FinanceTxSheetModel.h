#pragma once

#include "FinanceOption.h"
#include "FinanceQuickTemplates.h"
#include "FinanceStore.h"
#include "FinanceTxBooking.h"
#include "FinanceTxDraft.h"
#include "State/AppState.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

class FinanceRootViewModel;

// The transaction sheet ("记一笔", "编辑流水"): the form of one draft, its pickers' options, the
// "速记" templates, the amount's reading and the save. The writes run on the state and the store
// (FinanceTxBooking), so closing the sheet never cuts a save short; the sheet only hears the end of
// it while it is still there. One save and one direct booking may run at a time, each on its own.
class FinanceTxSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(bool isIncome READ isIncome NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY changed)
    Q_PROPERTY(QString accountId READ accountId NOTIFY changed)
    Q_PROPERTY(QVariant date READ dateValue NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool saveAsTemplate READ saveAsTemplate WRITE setSaveAsTemplate NOTIFY changed)
    Q_PROPERTY(QString templateName READ templateName NOTIFY changed)
    Q_PROPERTY(QString templateNamePlaceholder READ templateNamePlaceholder NOTIFY changed)
    Q_PROPERTY(bool saveAsPlanned READ saveAsPlanned WRITE setSaveAsPlanned NOTIFY changed)
    Q_PROPERTY(QVariant plannedDate READ plannedDateValue NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool isUsingTemplate READ isUsingTemplate NOTIFY changed)
    Q_PROPERTY(QList<lumora::FinanceOption> categoryOptions READ categoryOptions NOTIFY optionsChanged)
    Q_PROPERTY(QList<lumora::FinanceOption> accountOptions READ accountOptions NOTIFY optionsChanged)
    Q_PROPERTY(QList<lumora::FinanceTemplateChipContent> quickTemplates READ quickTemplateChips NOTIFY optionsChanged)

public:
    explicit FinanceTxSheetModel(QObject *parent = nullptr);

    // The frame gives the state, the store and the draft; the sheet then fills its defaults.
    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);
    // The same without a frame (the state and the store must outlive the sheet's writes or be guarded).
    void open(AppState *state, FinanceStore *store, FinanceTxDraft draft);

    QString title() const;
    QString type() const { return m_type; }
    bool isIncome() const { return m_type == u"income"; }
    QString amountText() const { return m_amountText; }
    QString categoryId() const { return m_categoryId; }
    QString accountId() const { return m_accountId; }
    QDate date() const { return m_date; }
    QVariant dateValue() const { return m_date; }
    QString note() const { return m_note; }
    bool saveAsTemplate() const { return m_saveAsTemplate; }
    void setSaveAsTemplate(bool on);
    QString templateName() const { return m_templateName; }
    // The chosen category's name, else "常用".
    QString templateNamePlaceholder() const;
    bool saveAsPlanned() const { return m_saveAsPlanned; }
    void setSaveAsPlanned(bool on);
    QDate plannedDate() const { return m_plannedDate; }
    QVariant plannedDateValue() const { return m_plannedDate; }
    QString errorMessage() const { return m_errorMessage; }
    bool isSaving() const { return m_isSaving; }
    bool isUsingTemplate() const { return m_isUsingTemplate; }
    QString templateCategoryHint() const { return m_templateCategoryHint; }

    // The categories of the current type by order ("（暂无分类）" with the empty id when there is none)
    // and every account in stored order ("（暂无账户）" likewise).
    QList<FinanceOption> categoryOptions() const;
    QList<FinanceOption> accountOptions() const;
    QList<FinanceTemplate> quickTemplates() const;
    QList<FinanceTemplateChipContent> quickTemplateChips() const;

    // The user's changes. A change of type keeps the category when it belongs to the new type, takes
    // the category a tapped template left, or else the first of the new type in stored order.
    Q_INVOKABLE void chooseType(const QString &type);
    Q_INVOKABLE void setAmountText(const QString &text);
    Q_INVOKABLE void chooseCategory(const QString &id);
    Q_INVOKABLE void chooseAccount(const QString &id);
    Q_INVOKABLE void setDate(QDate day);
    Q_INVOKABLE void setNote(const QString &note);
    Q_INVOKABLE void setTemplateName(const QString &name);
    Q_INVOKABLE void setPlannedDate(QDate day);

    // Leaving the amount field: an expression with a positive result becomes that result ("35+10" →
    // "45"); a plain number, an invalid expression or a result of 0 or less stays as typed.
    Q_INVOKABLE void evaluateAmount();
    // The amount as "保存" reads it: a plain number as typed, else the expression's result; none unless
    // it is above 0.
    static std::optional<double> amountValue(const QString &text);
    // "请输入有效金额" for an amount that does not read; otherwise starts the save, which ends in
    // closeRequested().
    Q_INVOKABLE void save();
    // What "保存" writes for a valid amount.
    FinanceTxSave saveRequest(double amount) const;

    // A tap on a chip fills the form from the template; nothing is written.
    Q_INVOKABLE void applyTemplate(const QString &id);
    // The chip's menu: books the template on the server today; a booking that went through closes the
    // sheet, a refused one leaves it as it was.
    Q_INVOKABLE void useTemplateDirectly(const QString &id);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void optionsChanged();
    void closeRequested();

private:
    void showDefaults();
    void afterTypeChange();
    std::optional<FinanceTemplate> findTemplate(const QString &id) const;
    std::optional<FinanceCategory> selectedCategory() const;
    QList<FinanceCategory> categoriesOfType(const QString &type) const;
    QDate today() const;

    QPointer<FinanceRootViewModel> m_frame;
    QPointer<AppState> m_state;
    QPointer<FinanceStore> m_store;
    FinanceTxDraft m_draft;

    QString m_type = u"expense"_qs;
    QString m_amountText;
    QString m_categoryId;
    QString m_accountId;
    QDate m_date;
    QString m_note;
    bool m_saveAsTemplate = false;
    QString m_templateName;
    bool m_saveAsPlanned = false;
    QDate m_plannedDate;
    QString m_errorMessage;
    bool m_isSaving = false;
    bool m_isUsingTemplate = false;
    QString m_templateCategoryHint;
};

} // namespace lumora
