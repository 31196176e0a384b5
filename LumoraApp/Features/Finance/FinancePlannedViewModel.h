#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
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

// One pending item's card.
struct FinancePlannedCardContent {
    Q_GADGET
    QML_VALUE_TYPE(financePlannedCardContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString dayText MEMBER dayText CONSTANT)
    Q_PROPERTY(bool isPast MEMBER isPast CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount MEMBER amount CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)

public:
    FinancePlannedCardContent() = default;
    FinancePlannedCardContent(const Planned &item, const std::optional<FinanceCategory> &category, qint64 days);

    FinanceBadgeContent badge;
    QString name;
    QString dayText; // "2024-05-02 · 3 天后"
    bool isPast = false;
    FinanceAmountContent amount;
    QString note; // empty for none

    bool operator==(const FinancePlannedCardContent &) const = default;
};

// The ledger's "资金计划" section: the pending items by their expected day under "待付" and "待收", the
// edit form, the hand-off to the transaction sheet and the realize, which tells the server, moves the
// item's account and pulls the document without writing any entry.
class FinancePlannedViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool hasPayable READ hasPayable NOTIFY changed)
    Q_PROPERTY(bool hasReceivable READ hasReceivable NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(lumora::KeyedListModel *payable READ payableModel CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *receivable READ receivableModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)

public:
    explicit FinancePlannedViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    bool isEmpty() const { return m_pending.isEmpty(); }
    bool hasPayable() const { return m_payable.rowCount() > 0; }
    bool hasReceivable() const { return m_receivable.rowCount() > 0; }
    QString errorText() const;
    // Roles "card" (FinancePlannedCardContent) and "row" (the index in the pending list).
    KeyedListModel *payableModel() { return &m_payable; }
    KeyedListModel *receivableModel() { return &m_receivable; }
    const QList<Planned> &pendingItems() const { return m_pending; }

    QString sheetTitle() const { return m_editing ? u"编辑资金计划"_qs : u"新建资金计划"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }

    Q_INVOKABLE void openEdit(int row);
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void save(const QVariantMap &result);
    Q_INVOKABLE void deleteEdited();
    // "记一笔": the transaction sheet opens on a draft of the item; the item stays as it is.
    Q_INVOKABLE void addTransaction(int row);
    // "标记已实现" asks first; the dialog's confirmation realizes the item it was asked for.
    Q_INVOKABLE void askRealize(int row);
    Q_INVOKABLE void confirmRealize();

    // The items not realized, stably by their day key as text.
    static QList<Planned> pending(const QList<Planned> &items);
    // Calendar days from today to the expected day, negative for a past day; 0 for an unreadable one.
    static qint64 daysUntil(const QString &expectedDate, const QDateTime &now);
    static QString statusText(qint64 days);
    // The change a realize makes to the item's account: + the absolute amount for income, - otherwise.
    static double balanceChange(const Planned &item);
    static QList<FinanceField> fields(const std::optional<Planned> &item, const LumoraData &data, const QString &today);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void errorTextChanged();
    void sheetChanged();
    void sheetRequested();
    void realizeRequested();

private:
    void rebuild();
    QDateTime now() const;

    QPointer<FinanceRootViewModel> m_frame;
    QList<Planned> m_pending;
    KeyedListModel m_payable{{"card", "row"}};
    KeyedListModel m_receivable{{"card", "row"}};
    std::optional<Planned> m_editing;
    QList<FinanceField> m_sheetFields;
    std::optional<Planned> m_realizeTarget;
};

} // namespace lumora
