#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceRootViewModel.h"
#include "finance/LedgerMonthIndex.h"
#include "model/DocumentChange.h"
#include "model/LumoraData.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One cell of the month grid: the day number, greyed outside the month, today's circle, the selected
// fill, and the day's figures ("-" and the short spending, "+" and the short income; empty when 0).
struct FinanceCalendarCellContent {
    Q_GADGET
    QML_VALUE_TYPE(financeCalendarCellContent)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(int day MEMBER day CONSTANT)
    Q_PROPERTY(bool isOtherMonth MEMBER isOtherMonth CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(QString expenseText MEMBER expenseText CONSTANT)
    Q_PROPERTY(QString incomeText MEMBER incomeText CONSTANT)

public:
    QString date;
    int day = 0;
    bool isOtherMonth = false;
    bool isToday = false;
    bool isSelected = false;
    QString expenseText{};
    QString incomeText{};

    bool operator==(const FinanceCalendarCellContent &) const = default;
};

// The ledger's "日历" section: a month of the entries with each day's spending and income, the month's
// spending, and the entries of one selected day, which can be opened in the transaction sheet. It
// writes nothing. Entries count with their absolute amounts; any type but "income" is spending.
class FinanceCalendarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString month READ month NOTIFY changed)
    Q_PROPERTY(QString selectedDate READ selectedDate NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QString spendingText READ spendingText NOTIFY changed)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *cells READ cells CONSTANT)
    Q_PROPERTY(QString selectedWeekday READ selectedWeekday NOTIFY changed)
    Q_PROPERTY(bool hasSelectedIncome READ hasSelectedIncome NOTIFY changed)
    Q_PROPERTY(bool hasSelectedExpense READ hasSelectedExpense NOTIFY changed)
    Q_PROPERTY(lumora::FinanceAmountContent selectedIncome READ selectedIncome NOTIFY changed)
    Q_PROPERTY(lumora::FinanceAmountContent selectedExpense READ selectedExpense NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *dayRows READ dayRows CONSTANT)
    Q_PROPERTY(bool isDayEmpty READ isDayEmpty NOTIFY changed)

public:
    explicit FinanceCalendarViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    // Starts at the month of the frame's clock, with today selected.
    void setFrame(FinanceRootViewModel *frame);

    QString month() const { return m_month; }
    QString selectedDate() const { return m_selectedDate; }
    QString monthTitle() const { return monthTitle(m_month); }
    QString spendingText() const { return m_spendingText; }
    static QStringList weekdayNames();
    // Roles "content" (FinanceCalendarCellContent); 42 cells, or none for an unreadable month.
    KeyedListModel *cells() { return &m_cells; }
    QString selectedWeekday() const;
    bool hasSelectedIncome() const { return m_selectedIncome > 0; }
    bool hasSelectedExpense() const { return m_selectedExpense > 0; }
    FinanceAmountContent selectedIncome() const { return FinanceAmountContent(m_selectedIncome, true); }
    FinanceAmountContent selectedExpense() const { return FinanceAmountContent(m_selectedExpense, false); }
    // Roles "rowContent" (FinanceTransactionRowContent) and "row".
    KeyedListModel *dayRows() { return &m_dayRows; }
    bool isDayEmpty() const { return m_selected.isEmpty(); }

    // The arrows: a month back or forward, over the year's end; nothing for an unreadable month.
    Q_INVOKABLE void shiftMonth(int step);
    // A cell's tap: the day is selected, the month stays.
    Q_INVOKABLE void select(const QString &date);
    // A day row's "编辑": the sheet opens on the entry.
    Q_INVOKABLE void edit(int row);

    // Shows the document against that moment; the state's document and clock are shown by themselves
    // at every change.
    void show(const LumoraData &document, const QDateTime &now);
    // Starts over at the moment's month with its day selected.
    void startAt(const QDateTime &now);

    // "2024 年 5 月" of "2024-05"; the key itself when it is not a year and a month.
    static QString monthTitle(const QString &month);
    // The month key `step` months away; none for an unreadable key.
    static std::optional<QString> shifted(const QString &month, int step);

Q_SIGNALS:
    void frameChanged();
    void changed();

private:
    void showState();
    void show(const LumoraData &document, const DocumentChange &change, const QDateTime &now);
    void rebuild();

    QPointer<FinanceRootViewModel> m_frame;
    LumoraData m_document;
    std::optional<quint64> m_shownSerial; // of the state's document shown
    LedgerMonthIndex m_months;
    QDateTime m_now;
    QString m_month;
    QString m_selectedDate;
    QString m_spendingText;
    KeyedListModel m_cells{{"content"}};
    QList<LedgerTransaction> m_selected; // absolute amounts
    double m_selectedIncome = 0;
    double m_selectedExpense = 0;
    KeyedListModel m_dayRows{{"rowContent", "row"}};
};

} // namespace lumora
