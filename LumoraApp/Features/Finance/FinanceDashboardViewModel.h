#pragma once

#include "Components/KeyedListModel.h"
#include "DashboardFigures.h"
#include "FinanceComponentsContent.h"
#include "FinanceRecurringRunSheetModel.h"
#include "FinanceRootViewModel.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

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
// of the app's clock, so that month and today move on at midnight.
class FinanceDashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QList<lumora::DashboardTile> tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QList<lumora::AssetSlice> assets READ assets NOTIFY changed)
    Q_PROPERTY(QString todayKey READ todayKey NOTIFY changed)
    Q_PROPERTY(QString todayExpenseText READ todayExpenseText NOTIFY changed)
    Q_PROPERTY(QString todayIncomeText READ todayIncomeText NOTIFY changed)
    Q_PROPERTY(QString todayCountText READ todayCountText NOTIFY changed)
    Q_PROPERTY(bool todayIsEmpty READ todayIsEmpty NOTIFY changed)
    Q_PROPERTY(QList<lumora::TrendMonth> trend READ trend NOTIFY changed)
    Q_PROPERTY(lumora::KeyedListModel *upcoming READ upcomingModel CONSTANT)
    Q_PROPERTY(bool upcomingIsEmpty READ upcomingIsEmpty NOTIFY changed)
    Q_PROPERTY(QList<lumora::DashboardGoalContent> goals READ goals NOTIFY changed)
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

    QList<DashboardTile> tiles() const { return m_figures.tiles(); }
    QList<AssetSlice> assets() const { return m_figures.assets; }
    QString todayKey() const { return m_figures.todayKey; }
    QString todayExpenseText() const;
    QString todayIncomeText() const;
    QString todayCountText() const { return QString::number(m_figures.todayCount) + u" 笔"; }
    bool todayIsEmpty() const { return m_figures.todayCount == 0; }
    QList<TrendMonth> trend() const { return m_figures.trend; }
    // Roles "row" (DashboardUpcomingRow) and "showsDivider".
    KeyedListModel *upcomingModel() { return &m_upcoming; }
    bool upcomingIsEmpty() const { return m_figures.upcoming.isEmpty(); }
    QList<DashboardGoalContent> goals() const { return m_goals; }
    // Roles "row" (FinanceTransactionRowContent) and "showsDivider".
    KeyedListModel *recentModel() { return &m_recent; }
    bool recentIsEmpty() const { return m_figures.recent.isEmpty(); }

    // The two "全部" links.
    Q_INVOKABLE void openFlow();
    Q_INVOKABLE void openRecurring();
    // The run sheet's "确认入账": books the bill on that day and leaves the rest to the booking.
    Q_INVOKABLE void run(const lumora::FinanceRunBill &bill, const QString &day);

    static DashboardGoalContent goalContent(const FinanceGoal &goal, const QDateTime &now, const Calendar &calendar);

Q_SIGNALS:
    void frameChanged();
    void changed();

private:
    void showFrame();

    QPointer<FinanceRootViewModel> m_frame;
    DashboardFigures m_figures;
    QList<DashboardGoalContent> m_goals;
    KeyedListModel m_upcoming{{"row", "showsDivider"}};
    KeyedListModel m_recent{{"row", "showsDivider"}};
};

} // namespace lumora
