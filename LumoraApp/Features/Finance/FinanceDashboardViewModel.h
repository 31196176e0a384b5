#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceRecurringRunSheetModel.h"
#include "FinanceRootViewModel.h"
#include "finance/FinanceSummary.h"
#include "finance/LedgerMonthIndex.h"
#include "model/DocumentChange.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One tile of the dashboard's grid; the tint is named by its role in the theme.
struct DashboardTile {
    Q_GADGET
    QML_VALUE_TYPE(dashboardTile)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tintRole MEMBER tintRole CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)

public:
    QString label;
    QString value;
    QString tintRole;
    QString caption;

    bool operator==(const DashboardTile &) const = default;
};

// The balances of one account type. The dot is tinted by a theme role, or by `tintColor` when the
// role is empty.
struct AssetSlice {
    Q_GADGET
    QML_VALUE_TYPE(assetSlice)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString amountText READ amountText CONSTANT)
    Q_PROPERTY(QString tintRole MEMBER tintRole CONSTANT)
    Q_PROPERTY(QColor tintColor MEMBER tintColor CONSTANT)

public:
    QString key;
    QString label;
    double amount = 0;
    QString tintRole;
    QColor tintColor;

    // "¥" and the compact amount.
    QString amountText() const;
    bool operator==(const AssetSlice &) const = default;
};

// One month of the trend with its two bars' heights in a chart `chartHeight` high.
struct TrendMonth {
    Q_GADGET
    QML_VALUE_TYPE(trendMonth)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double incomeHeight MEMBER incomeHeight CONSTANT)
    Q_PROPERTY(double expenseHeight MEMBER expenseHeight CONSTANT)

public:
    QString key;
    QString label; // "5月"
    double income = 0;
    double expense = 0;
    double incomeHeight = 0;
    double expenseHeight = 0;

    bool operator==(const TrendMonth &) const = default;
};

// One bill of the upcoming card: the bill (for its badge, name, run sheet and whether it may be
// booked), "2024-06-05 · 周三", the signed amount and the due text.
struct DashboardUpcomingRow {
    Q_GADGET
    QML_VALUE_TYPE(dashboardUpcomingRow)
    Q_PROPERTY(lumora::FinanceRunBill bill MEMBER bill CONSTANT)
    Q_PROPERTY(QString dayLine MEMBER dayLine CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount MEMBER amount CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(bool isOverdue MEMBER isOverdue CONSTANT)

public:
    FinanceRunBill bill;
    QString dayLine;
    FinanceAmountContent amount;
    QString dueText;
    bool isOverdue = false;

    bool operator==(const DashboardUpcomingRow &) const = default;
};

// One savings goal: "🎯 name", "¥current / ¥target", the deadline text, and the ring's share (0 to 1),
// figure and colour.
struct DashboardGoalContent {
    Q_GADGET
    QML_VALUE_TYPE(dashboardGoalContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString amountsText MEMBER amountsText CONSTANT)
    Q_PROPERTY(QString deadlineText MEMBER deadlineText CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QColor ringColor MEMBER ringColor CONSTANT)

public:
    QString title;
    QString amountsText;
    QString deadlineText;
    double fraction = 0;
    QString percentText;
    QColor ringColor;

    bool operator==(const DashboardGoalContent &) const = default;
};

// The ledger's "总览" section. It writes nothing but the bookings of its upcoming bills: every figure
// is worked out again at each change of the document, of the store's bills and goals and at each tick
// of the app's clock, so that month and today move on at midnight. It files the entries by month and
// refiles only those a change touched, so that a figure reads only the months it counts.
class FinanceDashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(lumora::KeyedListModel *tiles READ tilesModel CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *assets READ assetsModel CONSTANT)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY changed)
    Q_PROPERTY(QString todayExpenseText READ todayExpenseText NOTIFY changed)
    Q_PROPERTY(QString todayIncomeText READ todayIncomeText NOTIFY changed)
    Q_PROPERTY(QString todayCountText READ todayCountText NOTIFY changed)
    Q_PROPERTY(bool todayIsEmpty READ todayIsEmpty NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *trend READ trendModel CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *upcoming READ upcomingModel CONSTANT)
    Q_PROPERTY(bool upcomingIsEmpty READ upcomingIsEmpty NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *goals READ goalsModel CONSTANT)
    Q_PROPERTY(bool goalsIsEmpty READ goalsIsEmpty NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *recent READ recentModel CONSTANT)
    Q_PROPERTY(bool recentIsEmpty READ recentIsEmpty NOTIFY changed)

public:
    explicit FinanceDashboardViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    // Shows the figures of these records at that moment; the frame's are shown by themselves.
    void show(const LumoraData &document, const QList<Recurring> &recurring, const QList<FinanceGoal> &goals,
              const QDateTime &now);
    const DashboardFigures &figures() const { return m_figures; }

    // The lists are keyed models, so that a change updates the rows in place rather than making them
    // afresh inside their layouts. Role "tile" (DashboardTile).
    KeyedListModel *tilesModel() { return &m_tiles; }
    // Role "slice" (AssetSlice).
    KeyedListModel *assetsModel() { return &m_assets; }
    QString todayKey() const { return m_figures.todayKey; }
    QString todayExpenseText() const;
    QString todayIncomeText() const;
    QString todayCountText() const { return QString::number(m_figures.todayCount) + u" 笔"; }
    bool todayIsEmpty() const { return m_figures.todayCount == 0; }
    // Role "trendMonth" (TrendMonth).
    KeyedListModel *trendModel() { return &m_trend; }
    // Roles "row" (DashboardUpcomingRow) and "showsDivider".
    KeyedListModel *upcomingModel() { return &m_upcoming; }
    bool upcomingIsEmpty() const { return m_figures.upcoming.isEmpty(); }
    // Role "goal" (DashboardGoalContent).
    KeyedListModel *goalsModel() { return &m_goals; }
    bool goalsIsEmpty() const { return m_figures.goals.isEmpty(); }
    // Roles "row" (FinanceTransactionRowContent) and "showsDivider".
    KeyedListModel *recentModel() { return &m_recent; }
    bool recentIsEmpty() const { return m_figures.recent.isEmpty(); }

    // The two "全部" links.
    Q_INVOKABLE void openFlow();
    Q_INVOKABLE void openRecurring();
    // The run sheet's "确认入账": books the bill on that day and leaves the rest to the booking.
    Q_INVOKABLE void run(const lumora::FinanceRunBill &bill, const QString &day);

    static constexpr double chartHeight = 68;
    // The four tiles of the grid: the month's balance, income and spending, and the total of the assets.
    static QList<DashboardTile> tiles(const DashboardFigures &figures);
    static QList<AssetSlice> assetSlices(const DashboardFigures &figures);
    static QList<TrendMonth> trendMonths(const DashboardFigures &figures);
    static DashboardGoalContent goalContent(const FinanceGoal &goal, const QDateTime &now, const Calendar &calendar);

Q_SIGNALS:
    void frameChanged();
    void changed();

private:
    void showFrame();
    void show(const LumoraData &document, const DocumentChange &change, const QList<Recurring> &recurring,
              const QList<FinanceGoal> &goals, const QDateTime &now);

    QPointer<FinanceRootViewModel> m_frame;
    LumoraData m_document;
    std::optional<quint64> m_shownSerial; // of the state's document shown
    LedgerMonthIndex m_months;
    DashboardFigures m_figures;
    KeyedListModel m_tiles{{"tile"}};
    KeyedListModel m_assets{{"slice"}};
    KeyedListModel m_trend{{"trendMonth"}};
    KeyedListModel m_goals{{"goal"}};
    KeyedListModel m_upcoming{{"row", "showsDivider"}};
    KeyedListModel m_recent{{"row", "showsDivider"}};
};

} // namespace lumora
