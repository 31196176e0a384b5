pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "总览" section: the four tiles, the assets by account type, today, six months of trend,
// the bills due soon (each booked through the run sheet), the savings goals and the newest entries.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceDashboardViewModel model: dashboardModel

    function roleColor(role: string): color {
        switch (role) {
        case "income":
            return Theme.income;
        case "expense":
            return Theme.expense;
        case "accent":
            return Theme.accent;
        case "textTertiary":
            return Theme.textTertiary;
        default:
            return Theme.text;
        }
    }

    color: Theme.background

    FinanceDashboardViewModel {
        id: dashboardModel
        frame: root.frame
    }

    component Note: Text {
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.caption2
        color: Theme.textTertiary
    }

    component AllLink: T.AbstractButton {
        id: link

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 2
        text: "全部"
        Accessible.name: link.text

        contentItem: Text {
            text: link.text
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: Theme.accent
        }

        LMFocusRing {}
    }

    component TodayFigure: ColumnLayout {
        id: figure

        property string label
        property string value
        property color tint

        spacing: 2

        Note {
            text: figure.label
        }

        Text {
            objectName: "todayFigure"
            text: figure.value
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: figure.tint
        }
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: dashboardModel.tiles

                LMStatTile {
                    id: tile

                    required property dashboardTile tile

                    objectName: "dashboardTile"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Two equal columns whatever the values' widths.
                    Layout.preferredWidth: 1
                    label: tile.tile.label
                    value: tile.tile.value
                    tint: root.roleColor(tile.tile.tintRole)
                    caption: tile.tile.caption
                }
            }
        }

        LMCard {
            objectName: "assetCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "资产分布"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    Note {
                        text: "按账户类型"
                    }
                }

                Repeater {
                    model: dashboardModel.assets

                    RowLayout {
                        id: slice

                        required property assetSlice slice

                        Layout.fillWidth: true
                        spacing: 8

                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: slice.slice.tintRole === "" ? slice.slice.tintColor
                                                                    : root.roleColor(slice.slice.tintRole)
                        }

                        Text {
                            Layout.fillWidth: true
                            text: slice.slice.label
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.subheadline
                            color: Theme.textSecondary
                        }

                        Text {
                            objectName: "assetAmount"
                            text: slice.slice.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: Theme.text
                        }
                    }
                }
            }
        }

        LMCard {
            objectName: "todayCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "今日流水"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    Note {
                        objectName: "todayKey"
                        text: dashboardModel.todayKey
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 18

                    TodayFigure {
                        label: "支出"
                        value: dashboardModel.todayExpenseText
                        tint: Theme.expense
                    }

                    TodayFigure {
                        label: "收入"
                        value: dashboardModel.todayIncomeText
                        tint: Theme.income
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    Text {
                        objectName: "todayCount"
                        text: dashboardModel.todayCountText
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }
                }

                Text {
                    objectName: "todayEmpty"
                    visible: dashboardModel.todayIsEmpty
                    text: "今天还没有记账"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }
            }
        }

        LMCard {
            objectName: "trendCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "近 6 月走势"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    RowLayout {
                        spacing: 10

                        RowLayout {
                            spacing: 4

                            FinanceTypeDot {
                                isIncome: true
                            }

                            Note {
                                text: "收入"
                            }
                        }

                        RowLayout {
                            spacing: 4

                            FinanceTypeDot {
                                isIncome: false
                            }

                            Note {
                                text: "支出"
                            }
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    implicitHeight: 92

                    RowLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        spacing: 8

                        Repeater {
                            model: dashboardModel.trend

                            FinanceTrendColumn {
                                id: column

                                required property trendMonth trendMonth

                                objectName: "trendColumn"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignBottom
                                month: column.trendMonth
                            }
                        }
                    }
                }
            }
        }

        LMCard {
            objectName: "upcomingCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "即将到期周期账"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    AllLink {
                        objectName: "upcomingAll"
                        onClicked: dashboardModel.openRecurring()
                    }
                }

                Text {
                    objectName: "upcomingEmpty"
                    visible: dashboardModel.upcomingIsEmpty
                    text: "近 30 天没有到期的周期账"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Repeater {
                    model: dashboardModel.upcoming

                    ColumnLayout {
                        id: upcomingItem

                        required property dashboardUpcomingRow row
                        required property bool showsDivider

                        Layout.fillWidth: true
                        spacing: 10

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10

                            FinanceIconBadge {
                                content: upcomingItem.row.bill.badge
                                size: 34
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    objectName: "upcomingName"
                                    Layout.fillWidth: true
                                    text: upcomingItem.row.bill.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.subheadline
                                    color: Theme.text
                                }

                                Note {
                                    objectName: "upcomingDay"
                                    text: upcomingItem.row.dayLine
                                }
                            }

                            ColumnLayout {
                                spacing: 2

                                FinanceAmountText {
                                    objectName: "upcomingAmount"
                                    Layout.alignment: Qt.AlignRight
                                    Layout.maximumWidth: 140
                                    content: upcomingItem.row.amount
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                }

                                Text {
                                    objectName: "upcomingDue"
                                    Layout.alignment: Qt.AlignRight
                                    text: upcomingItem.row.dueText
                                    textFormat: Text.PlainText
                                    font.pixelSize: TextStyle.caption2
                                    color: upcomingItem.row.isOverdue ? Theme.expense : Theme.textTertiary
                                }
                            }

                            T.AbstractButton {
                                objectName: "upcomingRun"
                                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                padding: 2
                                enabled: upcomingItem.row.bill.active
                                opacity: enabled ? 1 : 0.4
                                Accessible.name: "入账"
                                contentItem: LMSymbol {
                                    symbol: "checkmark.circle.fill"
                                    size: 21
                                    color: Theme.income
                                }
                                onClicked: {
                                    runSheet.bill = upcomingItem.row.bill;
                                    runSheet.open();
                                }

                                LMFocusRing {}
                            }
                        }

                        FinanceRowDivider {
                            objectName: "upcomingDivider"
                            visible: upcomingItem.showsDivider
                        }
                    }
                }
            }
        }

        LMCard {
            objectName: "goalsCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "🎯 攒钱目标"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    Note {
                        text: "只读"
                    }
                }

                Text {
                    objectName: "goalsEmpty"
                    visible: dashboardModel.goalsIsEmpty
                    text: "还没有攒钱目标"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Repeater {
                    model: dashboardModel.goals

                    RowLayout {
                        id: goalRow

                        required property dashboardGoalContent goal

                        objectName: "goalRow"
                        Layout.fillWidth: true
                        spacing: 12

                        FinanceGoalRing {
                            fraction: goalRow.goal.fraction
                            ringColor: goalRow.goal.ringColor
                            percentText: goalRow.goal.percentText
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                objectName: "goalTitle"
                                Layout.fillWidth: true
                                text: goalRow.goal.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.Medium
                                color: Theme.text
                            }

                            Text {
                                objectName: "goalAmounts"
                                Layout.fillWidth: true
                                text: goalRow.goal.amountsText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                color: Theme.textSecondary
                            }

                            Note {
                                objectName: "goalDeadline"
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                text: goalRow.goal.deadlineText
                            }
                        }
                    }
                }
            }
        }

        LMCard {
            objectName: "recentCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    LMCardTitle {
                        Layout.fillWidth: true
                        text: "最近流水"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        color: Theme.text
                    }

                    AllLink {
                        objectName: "recentAll"
                        onClicked: dashboardModel.openFlow()
                    }
                }

                Text {
                    objectName: "recentEmpty"
                    visible: dashboardModel.recentIsEmpty
                    text: "暂无流水"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Repeater {
                    model: dashboardModel.recent

                    ColumnLayout {
                        id: recentItem

                        required property financeTransactionRowContent row
                        required property bool showsDivider

                        Layout.fillWidth: true
                        spacing: 0

                        FinanceTransactionRow {
                            objectName: "recentRow"
                            Layout.fillWidth: true
                            content: recentItem.row
                        }

                        FinanceRowDivider {
                            objectName: "recentDivider"
                            visible: recentItem.showsDivider
                        }
                    }
                }
            }
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 72
        }
    }

    FinanceRecurringRunSheet {
        id: runSheet
        objectName: "runSheet"
        appState: root.frame ? root.frame.appState : null
        onRun: day => dashboardModel.run(runSheet.bill, day)
    }
}
