#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
#include "finance/BudgetMath.h"
#include "model/LumoraData.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One budgeted expense category: its budget as shown for this month and how much of it is used.
struct BudgetRow {
    FinanceCategory category;
    Budget budget; // with this month's year and month
    BudgetUsage usage;

    bool operator==(const BudgetRow &) const = default;
};

// A budget's card: the category's badge and name, "%.0f%%" of the limit used in the level's tint, the
// bar, "已用 ¥…" and the limit.
struct FinanceBudgetCardContent {
    Q_GADGET
    QML_VALUE_TYPE(financeBudgetCardContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(lumora::FinanceBarContent bar MEMBER bar CONSTANT)
    Q_PROPERTY(QString spentText MEMBER spentText CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)

public:
    FinanceBudgetCardContent() = default;
    explicit FinanceBudgetCardContent(const BudgetRow &row);

    FinanceBadgeContent badge;
    QString name;
    QString percentText;
    FinanceBarContent bar;
    QString spentText;
    QString amountText;

    bool operator==(const FinanceBudgetCardContent &) const = default;
};

// The ledger's "预算" section: this month's limit of each budgeted expense category with what is spent,
// the month's total, and the form that adds, changes or deletes a limit. Every change writes the whole
// list of budgets and then pulls the document.
class FinanceBudgetsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(lumora::FinanceBarContent totalBar READ totalBar NOTIFY changed)
    Q_PROPERTY(QString totalUsedText READ totalUsedText NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *budgets READ budgetsModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)

public:
    struct Totals {
        double limit = 0;
        double spent = 0;
        double percent = 0;
        BudgetUsage::Level level = BudgetUsage::Level::ok;

        bool operator==(const Totals &) const = default;
    };

    explicit FinanceBudgetsViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    // Shows the document at that moment; the frame's document is shown by itself.
    void show(const LumoraData &document, const QDateTime &now);
    const QList<BudgetRow> &rows() const { return m_rows; }
    const Totals &totals() const { return m_totals; }

    // "¥spent / ¥limit".
    QString totalText() const;
    FinanceBarContent totalBar() const { return {m_totals.percent, m_totals.level}; }
    // "%.0f%% 已用 · 剩余 ¥…", the remainder never below 0.
    QString totalUsedText() const;
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Roles "card" (FinanceBudgetCardContent) and "row" (the index in rows()).
    KeyedListModel *budgetsModel() { return &m_budgets; }

    QString sheetTitle() const { return m_editing ? u"编辑预算"_qs : u"添加预算"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }

    Q_INVOKABLE void openNew();
    Q_INVOKABLE void openEdit(int row);
    // The form's result for the row it was opened on, or for a new budget.
    Q_INVOKABLE void save(const QVariantMap &result);
    // The form's confirmed "删除" of the row it was opened on.
    Q_INVOKABLE void deleteEdited();

    // The document's expense categories by `order`, equal orders in document order.
    static QList<FinanceCategory> expenseCategories(const LumoraData &document);
    // A row per expense category with a budget: this month's, else a copy of its first one moved to this
    // month. Entries count with their absolute amounts.
    static QList<BudgetRow> budgetRows(const LumoraData &document, int year, int month);
    static Totals totalsOf(const QList<BudgetRow> &rows);
    // The form's rows: the category only for a new budget, then "预算金额".
    static QList<FinanceField> fields(const std::optional<BudgetRow> &editing,
                                      const QList<FinanceCategory> &categories);
    // The budgets after saving `amount` for the category in that month: the edited budget, else the
    // category's budget of the month, else its first one, else a new one; never a second budget for a
    // category.
    static QList<Budget> upserted(QList<Budget> budgets, const std::optional<BudgetRow> &editing,
                                  const QString &categoryId, double amount, int year, int month);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void sheetChanged();
    // The form is to open on the current target.
    void sheetRequested();

private:
    void showFrame();
    void openSheet(std::optional<BudgetRow> editing);

    QPointer<FinanceRootViewModel> m_frame;
    QList<BudgetRow> m_rows;
    Totals m_totals;
    QList<FinanceCategory> m_categories;
    KeyedListModel m_budgets{{"card", "row"}};
    std::optional<BudgetRow> m_editing;
    QList<FinanceField> m_sheetFields;
};

} // namespace lumora
