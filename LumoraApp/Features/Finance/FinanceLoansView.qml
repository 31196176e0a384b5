pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "贷款" section: the new-loan button, the error line, the two totals, a card per loan with
// its figures, its actions and, on request, its repayment table; the loan form and the pay form.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceLoansViewModel model: loansModel

    color: Theme.background

    FinanceLoansViewModel {
        id: loansModel
        frame: root.frame
        onSheetRequested: loanSheet.open()
        onPayRequested: paySheet.open()
    }

    // One figure of a card.
    component StatCell: ColumnLayout {
        id: cell

        property string label
        property string value

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2

        Text {
            Layout.fillWidth: true
            text: cell.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        Text {
            objectName: "loanCellValue"
            Layout.fillWidth: true
            text: cell.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.text
        }
    }

    // The six columns of the repayment table.
    component ScheduleLine: RowLayout {
        id: line

        property var cells: []
        property color tint: Theme.text
        property color statusTint: Theme.textTertiary
        property int pixelSize: 11

        spacing: 6

        Repeater {
            model: line.cells

            Text {
                id: cellText
                required property string modelData
                required property int index
                readonly property bool isFirst: cellText.index === 0
                readonly property bool isStatus: cellText.index === line.cells.length - 1

                Layout.preferredWidth: cellText.isFirst ? 38 : cellText.isStatus ? 42 : 1
                Layout.fillWidth: !cellText.isFirst && !cellText.isStatus
                horizontalAlignment: cellText.isFirst ? Text.AlignLeft : Text.AlignRight
                text: cellText.modelData
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                font.pixelSize: line.pixelSize
                color: cellText.isStatus ? line.statusTint : line.tint
            }
        }
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        FinanceNewButton {
            objectName: "newLoan"
            Layout.fillWidth: true
            title: "新建贷款"
            onClicked: loansModel.openNew()
        }

        Text {
            objectName: "loansError"
            Layout.fillWidth: true
            visible: loansModel.errorText !== ""
            text: loansModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.expense
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 10
            rowSpacing: 10

            LMStatTile {
                objectName: "loansRemaining"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "剩余未还"
                value: loansModel.remainingTotalText
                tint: Theme.expense
            }

            LMStatTile {
                objectName: "loansMonthly"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "每月还款"
                value: loansModel.monthlyTotalText
                tint: Theme.accent
            }
        }

        LMEmptyState {
            objectName: "loansEmpty"
            Layout.fillWidth: true
            visible: loansModel.isEmpty
            symbol: "banknote"
            title: "还没有贷款记录"
            message: "房贷、消费贷都可以记在这里，自动算逐期还款"
        }

        Repeater {
            model: loansModel.loans

            LMCard {
                id: card

                required property financeLoanCardContent card
                required property int row

                objectName: "loanCard"
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        FinanceIconBadge {
                            content: card.card.badge
                            size: 38
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                objectName: "loanName"
                                Layout.fillWidth: true
                                text: card.card.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: Theme.text
                            }

                            Text {
                                objectName: "loanDescription"
                                Layout.fillWidth: true
                                text: card.card.description
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "loanRemaining"
                            Layout.fillWidth: true
                            text: card.card.remainingText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 26
                            font.bold: true
                            color: Theme.text
                        }

                        Text {
                            objectName: "loanTotal"
                            Layout.fillWidth: true
                            text: card.card.totalText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    FinanceProgressBar {
                        Layout.fillWidth: true
                        content: card.card.bar
                        barHeight: 6
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        StatCell {
                            label: "已还"
                            value: card.card.paidText
                        }

                        StatCell {
                            label: "进度"
                            value: card.card.progressText
                        }

                        StatCell {
                            objectName: "loanPaymentCell"
                            label: card.card.paymentLabel
                            value: card.card.paymentText
                        }

                        StatCell {
                            label: "总利息"
                            value: card.card.interestText
                        }
                    }

                    Text {
                        objectName: "loanNextPayment"
                        Layout.fillWidth: true
                        text: card.card.nextPaymentText
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        FinanceTextButton {
                            objectName: "loanPay"
                            title: "还款"
                            tint: Theme.accent
                            onClicked: loansModel.openPay(card.row)
                        }

                        FinanceTextButton {
                            objectName: "loanEdit"
                            title: "编辑"
                            onClicked: loansModel.openEdit(card.row)
                        }

                        FinanceTextButton {
                            objectName: "loanSchedule"
                            title: "排期"
                            onClicked: loansModel.toggleSchedule(card.row)
                        }

                        Item {
                            Layout.fillWidth: true
                        }

                        Text {
                            objectName: "loanLength"
                            text: card.card.lengthText
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    Rectangle {
                        objectName: "loanScheduleTable"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: card.card.isExpanded
                        implicitHeight: card.card.isExpanded ? table.implicitHeight + 20 : 0
                        radius: 10
                        color: Qt.rgba(Theme.surfaceAlt.r, Theme.surfaceAlt.g, Theme.surfaceAlt.b, 0.6)

                        ColumnLayout {
                            id: table
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 6

                            ScheduleLine {
                                Layout.fillWidth: true
                                cells: ["期数", "本金", "利息", "合计", "余额", "状态"]
                                pixelSize: 10
                                tint: Theme.textTertiary
                            }

                            Repeater {
                                model: card.card.scheduleRows

                                ScheduleLine {
                                    id: scheduleRow
                                    required property var modelData
                                    objectName: "loanScheduleRow"
                                    Layout.fillWidth: true
                                    cells: [scheduleRow.modelData.index, scheduleRow.modelData.principal,
                                        scheduleRow.modelData.interest, scheduleRow.modelData.total,
                                        scheduleRow.modelData.balanceAfter, scheduleRow.modelData.status]
                                    tint: scheduleRow.modelData.isPaid ? Theme.textTertiary : Theme.text
                                    statusTint: scheduleRow.modelData.isPaid ? Theme.income : Theme.textTertiary
                                }
                            }

                            Text {
                                objectName: "loanScheduleCap"
                                Layout.fillWidth: true
                                visible: card.card.capText !== ""
                                text: card.card.capText
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }

                            FinanceTextButton {
                                objectName: "loanScheduleAll"
                                visible: card.card.showAllText !== ""
                                title: card.card.showAllText
                                tint: Theme.accent
                                onClicked: loansModel.toggleWholeSchedule(card.row)
                            }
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

    FinanceEditSheet {
        id: loanSheet
        objectName: "loanSheet"
        appState: root.frame ? root.frame.appState : null
        title: loansModel.sheetTitle
        fields: loansModel.sheetFields
        deletable: loansModel.sheetDeletable
        onSaved: result => loansModel.save(result)
        onDeleteConfirmed: loansModel.deleteEdited()
    }

    FinanceEditSheet {
        id: paySheet
        objectName: "paySheet"
        appState: root.frame ? root.frame.appState : null
        title: loansModel.payTitle
        fields: loansModel.payFields
        onSaved: result => loansModel.pay(result)
    }
}
