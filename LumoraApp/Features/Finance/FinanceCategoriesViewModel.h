#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
#include "model/LedgerRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The ledger's "分类" section: the expense and the income categories as two grids, each with its "添加"
// tile, and the edit form of a category or of a new one of a section's type. Every write goes local
// first, then to the server, and ends with the document pulled again.
class FinanceCategoriesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString expenseTitle READ expenseTitle NOTIFY changed)
    Q_PROPERTY(QString incomeTitle READ incomeTitle NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *expenseTiles READ expenseTiles CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *incomeTiles READ incomeTiles CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)

public:
    explicit FinanceCategoriesViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    // "支出分类（n）" and "收入分类（n）".
    QString expenseTitle() const;
    QString incomeTitle() const;
    // Roles "badge" (FinanceBadgeContent), "name" and "row" (the index in its list).
    KeyedListModel *expenseTiles() { return &m_expenseTiles; }
    KeyedListModel *incomeTiles() { return &m_incomeTiles; }
    const QList<FinanceCategory> &expenseCategories() const { return m_expense; }
    const QList<FinanceCategory> &incomeCategories() const { return m_income; }

    QString sheetTitle() const { return m_editing ? u"编辑分类"_qs : u"新建分类"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }

    // A tile's tap: the category at that place of the list of its type ("expense" or "income").
    Q_INVOKABLE void openEdit(const QString &type, int row);
    // An "添加" tile's tap, with its section's type.
    Q_INVOKABLE void openNew(const QString &type);
    Q_INVOKABLE void save(const QVariantMap &result);
    Q_INVOKABLE void deleteEdited();

    // The categories of exactly this type, by `order`, equal orders in document order.
    static QList<FinanceCategory> ofType(const QList<FinanceCategory> &categories, const QString &type);
    // The form's four rows for the category, or for a new one of the type.
    static QList<FinanceField> fields(const std::optional<FinanceCategory> &category, const QString &newType);
    static JSONValue::Object editPatch(const QVariantMap &result);
    static FinanceCategory newCategory(const QVariantMap &result, qsizetype existing);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void sheetChanged();
    void sheetRequested();

private:
    void rebuild();
    void openSheet(std::optional<FinanceCategory> category, const QString &newType);

    QPointer<FinanceRootViewModel> m_frame;
    QList<FinanceCategory> m_expense;
    QList<FinanceCategory> m_income;
    KeyedListModel m_expenseTiles{{"badge", "name", "row"}};
    KeyedListModel m_incomeTiles{{"badge", "name", "row"}};
    std::optional<FinanceCategory> m_editing;
    QList<FinanceField> m_sheetFields;
};

} // namespace lumora
