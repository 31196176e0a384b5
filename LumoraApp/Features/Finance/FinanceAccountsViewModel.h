#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
#include "api/JSONValue.h"
#include "model/LedgerRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One account's card: its badge, name, type label and balance.
struct FinanceAccountCardContent {
    Q_GADGET
    QML_VALUE_TYPE(financeAccountCardContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(QString balanceText MEMBER balanceText CONSTANT)

public:
    FinanceAccountCardContent() = default;
    explicit FinanceAccountCardContent(const Account &account);

    FinanceBadgeContent badge;
    QString name;
    QString typeLabel;
    QString balanceText;

    bool operator==(const FinanceAccountCardContent &) const = default;
};

// The ledger's "账户" section: the total of all balances, a card per account in the user's order, and
// the edit form of an account or of a new one. Every write goes local first, then to the server, and
// ends with the document pulled again.
class FinanceAccountsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *accounts READ accountsModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)

public:
    explicit FinanceAccountsViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    // "¥" and the plain sum of every balance.
    QString totalText() const;
    bool isEmpty() const { return m_accounts.isEmpty(); }
    // Roles "card" (FinanceAccountCardContent) and "row" (the index in the sorted list).
    KeyedListModel *accountsModel() { return &m_rows; }
    const QList<Account> &accounts() const { return m_accounts; }

    QString sheetTitle() const { return m_editing ? u"编辑账户"_qs : u"新建账户"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }

    // A card's tap, by its place in the list; the form then shows that account.
    Q_INVOKABLE void openEdit(int row);
    Q_INVOKABLE void openNew();
    // The form's result for the account it was opened on, or for a new one.
    Q_INVOKABLE void save(const QVariantMap &result);
    // The form's confirmed "删除" of the account it was opened on.
    Q_INVOKABLE void deleteEdited();

    static QString typeLabel(const QString &type);
    // The form's five rows for the account, or for a new one.
    static QList<FinanceField> fields(const std::optional<Account> &account);
    // The edit's body: the four texts always, the balance only when the form hands back another number
    // than the one it opened with, so that a stale local balance never overwrites the server's.
    static JSONValue::Object editPatch(const Account &account, const QVariantMap &result);
    // The new account of a result, given how many accounts there are.
    static Account newAccount(const QVariantMap &result, qsizetype existing);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void sheetChanged();
    // The form is to open on the current target.
    void sheetRequested();

private:
    void rebuild();
    void openSheet(std::optional<Account> account);

    QPointer<FinanceRootViewModel> m_frame;
    QList<Account> m_accounts;
    KeyedListModel m_rows{{"card", "row"}};
    std::optional<Account> m_editing;
    QList<FinanceField> m_sheetFields;
};

} // namespace lumora
