#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceFlowFiling.h"
#include "FinanceOption.h"
#include "FinanceRootViewModel.h"
#include "model/DocumentChange.h"
#include "model/LumoraData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace lumora {

class FinanceFlowViewModel;

// A day card's header: the day as stored, its weekday, the income (shown only above 0) and the
// spending (always shown).
struct FinanceFlowDayContent {
    Q_GADGET
    QML_VALUE_TYPE(financeFlowDayContent)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString weekday MEMBER weekday CONSTANT)
    Q_PROPERTY(bool hasIncome MEMBER hasIncome CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent income MEMBER income CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent expense MEMBER expense CONSTANT)

public:
    QString date;
    QString weekday;
    bool hasIncome = false;
    FinanceAmountContent income;
    FinanceAmountContent expense;

    bool operator==(const FinanceFlowDayContent &) const = default;
};

// The entries of one day card. Its rows (roles "rowContent" and "row") are made only while a card shows
// it (hold() and release()), so that the list of every day stays cheap to make.
class FinanceFlowDay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the flow list makes its days")
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)

public:
    FinanceFlowDay(FinanceFlowViewModel *list, QString date, QObject *parent);

    KeyedListModel *rows() { return &m_rows; }
    // The day's entries as stored, in list order.
    QList<LedgerTransaction> entries() const;
    // Makes the rows again while a card shows them.
    void refresh();

    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();
    Q_INVOKABLE void edit(int row);
    Q_INVOKABLE void askDelete(int row);

private:
    void fillRows();
    // The stored entry of that row; none past the day's end.
    std::optional<LedgerTransaction> entry(int row) const;

    FinanceFlowViewModel *m_list;
    QString m_date;
    int m_holders = 0;
    KeyedListModel m_rows{{"rowContent", "row"}};
};

// The ledger's "流水" section: every entry, newest day first and newest entry first within a day,
// narrowed by type, category and account, as one card per day; an entry is edited through the tab's
// transaction sheet or deleted after a confirmation, taking its effect off its account's balance.
// Entries are shown, summed and handed on with their absolute amounts.
class FinanceFlowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString filterType READ filterType WRITE setFilterType NOTIFY filtersChanged)
    Q_PROPERTY(QString filterCategory READ filterCategory WRITE setFilterCategory NOTIFY filtersChanged)
    Q_PROPERTY(QString filterAccount READ filterAccount WRITE setFilterAccount NOTIFY filtersChanged)
    Q_PROPERTY(QList<lumora::FinanceOption> typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QList<lumora::FinanceOption> categoryOptions READ categoryOptions NOTIFY optionsChanged)
    Q_PROPERTY(QList<lumora::FinanceOption> accountOptions READ accountOptions NOTIFY optionsChanged)
    Q_PROPERTY(lumora::KeyedListModel *days READ days CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY daysChanged)

public:
    explicit FinanceFlowViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    QString filterType() const { return m_filterType; }
    void setFilterType(const QString &type);
    QString filterCategory() const { return m_filterCategory; }
    void setFilterCategory(const QString &id);
    QString filterAccount() const { return m_filterAccount; }
    void setFilterAccount(const QString &id);

    static QList<FinanceOption> typeOptions();
    QList<FinanceOption> categoryOptions() const;
    QList<FinanceOption> accountOptions() const;

    // Roles "content" (FinanceFlowDayContent) and "day" (FinanceFlowDay).
    KeyedListModel *days() { return &m_days; }
    bool isEmpty() const { return m_days.rowCount() == 0; }
    FinanceFlowDay *day(const QString &date) const { return m_cards.value(date).day; }
    // Places in the document of the day's entries that pass the filters, in list order.
    QList<qsizetype> shownOf(const QString &date) const;

    // Shows this document; the state's document is shown by itself at every change.
    void show(const LumoraData &document);
    const LumoraData &document() const { return m_document; }

    // The row's hand-offs: the sheet opens on the entry; the confirmation asks before the delete.
    void edit(const LedgerTransaction &stored);
    void askDelete(const LedgerTransaction &stored);
    const std::optional<LedgerTransaction> &deleteTarget() const { return m_deleteTarget; }
    // The confirmation's "删除".
    Q_INVOKABLE void confirmDelete();

    // The entry as the list shows it: its amount made absolute.
    static LedgerTransaction shown(LedgerTransaction stored);
    // "周日" … "周六" of a day key; empty for a text that is no day.
    static QString weekdayName(const QString &day);
    // The balance change that takes a deleted entry's effect off its account: none without account.
    static std::optional<std::pair<QString, double>> reversal(const LedgerTransaction &stored);

Q_SIGNALS:
    void frameChanged();
    void filtersChanged();
    void optionsChanged();
    void daysChanged();
    void deleteRequested();

private:
    // A day's card as the list last made it, kept while the day's filing keeps its version.
    struct Card {
        std::uint64_t version = 0;
        KeyedListModel::Row row;
        FinanceFlowDay *day = nullptr;
        std::uint64_t shownIn = 0; // the last publication of the days that had it
    };

    void showState();
    void show(const LumoraData &document, const DocumentChange &change);
    void filter();
    // The day cards from the filing; the rows of the cards on screen too when `rowsChanged` (the names of
    // the categories or accounts they show changed).
    void publishDays(bool rowsChanged);
    // The cards of only these days, the only ones whose filing changed.
    void publishDays(const QStringList &dates);
    // The card of a shown day, made again when its filing has moved on (or its rows when `rowsChanged`).
    Card &cardOf(const FinanceFlowFiling::Day &filed, bool rowsChanged);
    QString weekdayOf(const QString &date);

    QPointer<FinanceRootViewModel> m_frame;
    QString m_filterType;
    QString m_filterCategory;
    QString m_filterAccount;
    LumoraData m_document;
    std::optional<quint64> m_shownSerial; // of the state's document shown
    FinanceFlowFiling m_filing;
    KeyedListModel m_days{{"content", "day"}};
    QHash<QString, Card> m_cards;
    std::uint64_t m_publications = 0;
    QHash<QString, QString> m_weekdays;
    std::optional<LedgerTransaction> m_deleteTarget;
};

} // namespace lumora
