pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "资金计划" section: the new-item button, the error line, the pending items under "待付"
// and "待收" with their three actions, the edit form and the realize confirmation.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinancePlannedViewModel model: plannedModel

    color: Theme.background

    FinancePlannedViewModel {
        id: plannedModel
        frame: root.frame
        onSheetRequested: plannedSheet.open()
        onRealizeRequested: realizeDialog.open()
    }

    component PlannedCard: LMCard {
        id: card

        required property financePlannedCardContent card
        required property int row

        objectName: "plannedCard"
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

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        objectName: "plannedName"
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
                        objectName: "plannedDay"
                        Layout.fillWidth: true
                        text: card.card.dayText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.caption2
                        color: card.card.isPast ? Theme.expense : Theme.textTertiary
                    }
                }

                FinanceAmountText {
                    objectName: "plannedAmount"
                    Layout.maximumWidth: 150
                    content: card.card.amount
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }

            Text {
                objectName: "plannedNote"
                Layout.fillWidth: true
                visible: card.card.note !== ""
                text: card.card.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                FinanceTextButton {
                    objectName: "plannedEdit"
                    title: "编辑"
                    onClicked: plannedModel.openEdit(card.row)
                }

                FinanceTextButton {
                    objectName: "plannedBook"
                    title: "记一笔"
                    onClicked: plannedModel.addTransaction(card.row)
                }

                FinanceTextButton {
                    objectName: "plannedRealize"
                    title: "标记已实现"
                    tint: Theme.accent
                    onClicked: plannedModel.askRealize(card.row)
                }

                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        FinanceNewButton {
            objectName: "newPlanned"
            Layout.fillWidth: true
            title: "新建资金计划"
            onClicked: plannedModel.openNew()
        }

        Text {
            objectName: "plannedError"
            Layout.fillWidth: true
            visible: plannedModel.errorText !== ""
            text: plannedModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.expense
        }

        LMEmptyState {
            objectName: "plannedEmpty"
            Layout.fillWidth: true
            visible: plannedModel.isEmpty
            symbol: "calendar.badge.clock"
            title: "还没有资金计划"
            message: "把预计要付 / 要收的钱先记下来，到期一键转成流水"
        }

        LMSectionHeader {
            objectName: "payableHeader"
            Layout.fillWidth: true
            visible: plannedModel.hasPayable
            title: "待付"
        }

        Repeater {
            model: plannedModel.payable
            PlannedCard {}
        }

        LMSectionHeader {
            objectName: "receivableHeader"
            Layout.fillWidth: true
            visible: plannedModel.hasReceivable
            title: "待收"
        }

        Repeater {
            model: plannedModel.receivable
            PlannedCard {}
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 72
        }
    }

    FinanceEditSheet {
        id: plannedSheet
        objectName: "plannedSheet"
        appState: root.frame ? root.frame.appState : null
        title: plannedModel.sheetTitle
        fields: plannedModel.sheetFields
        deletable: plannedModel.sheetDeletable
        onSaved: result => plannedModel.save(result)
        onDeleteConfirmed: plannedModel.deleteEdited()
    }

    LMConfirmDialog {
        id: realizeDialog
        objectName: "realizeDialog"
        title: "标记为已实现？"
        confirmText: "标记已实现"
        onConfirmed: plannedModel.confirmRealize()
    }
}
