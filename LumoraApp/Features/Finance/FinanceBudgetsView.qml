pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "预算" section: the month's total with "+ 添加", then a card per budgeted category (its
// "编辑" opens the form) or the empty state.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceBudgetsViewModel model: budgetsModel

    function tint(role: string): color {
        return role === "warning" ? Theme.warning : role === "expense" ? Theme.expense : Theme.accent;
    }

    color: Theme.background

    FinanceBudgetsViewModel {
        id: budgetsModel
        frame: root.frame
        onSheetRequested: budgetSheet.open()
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        LMCard {
            objectName: "budgetTotalCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        Layout.fillWidth: true
                        text: "本月预算"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }

                    LMLinkButton {
                        objectName: "budgetAdd"
                        text: "+ 添加"
                        bold: true
                        onClicked: budgetsModel.openNew()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        Layout.fillWidth: true
                        text: "总预算"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption
                        color: Theme.textSecondary
                    }

                    Text {
                        objectName: "budgetTotal"
                        text: budgetsModel.totalText
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                }

                FinanceProgressBar {
                    objectName: "budgetTotalBar"
                    Layout.fillWidth: true
                    content: budgetsModel.totalBar
                    barHeight: 8
                }

                Text {
                    objectName: "budgetTotalUsed"
                    Layout.fillWidth: true
                    text: budgetsModel.totalUsedText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }
            }
        }

        LMEmptyState {
            objectName: "budgetsEmpty"
            Layout.fillWidth: true
            visible: budgetsModel.isEmpty
            symbol: "chart.pie"
            title: "还没有预算"
            message: "给常花的分类设个上限，超支了会变红"
        }

        Repeater {
            model: budgetsModel.budgets

            LMCard {
                id: card

                required property financeBudgetCardContent card
                required property int row

                objectName: "budgetCard"
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        FinanceIconBadge {
                            content: card.card.badge
                            size: 34
                        }

                        Text {
                            objectName: "budgetName"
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
                            objectName: "budgetPercent"
                            text: card.card.percentText
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: root.tint(card.card.bar.tintRole)
                        }

                        LMLinkButton {
                            objectName: "budgetEdit"
                            text: "编辑"
                            onClicked: budgetsModel.openEdit(card.row)
                        }
                    }

                    FinanceProgressBar {
                        Layout.fillWidth: true
                        content: card.card.bar
                        barHeight: 7
                    }

                    RowLayout {
                        Layout.fillWidth: true

                        Text {
                            objectName: "budgetSpent"
                            Layout.fillWidth: true
                            text: card.card.spentText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textSecondary
                        }

                        Text {
                            objectName: "budgetAmount"
                            text: card.card.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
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
        id: budgetSheet
        objectName: "budgetSheet"
        appState: root.frame ? root.frame.appState : null
        title: budgetsModel.sheetTitle
        fields: budgetsModel.sheetFields
        deletable: budgetsModel.sheetDeletable
        onSaved: result => budgetsModel.save(result)
        onDeleteConfirmed: budgetsModel.deleteEdited()
    }
}
