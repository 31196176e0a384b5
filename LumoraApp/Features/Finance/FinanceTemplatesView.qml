pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "模板" section: the new-template button, the error line, a row per template (a tap opens
// its form, the trash button asks before deleting), the footnote, the form and the delete dialog.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceTemplatesViewModel model: templatesModel

    color: Theme.background

    FinanceTemplatesViewModel {
        id: templatesModel
        frame: root.frame
        onSheetRequested: templateSheet.open()
        onDeleteRequested: deleteDialog.open()
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        FinanceNewButton {
            objectName: "newTemplate"
            Layout.fillWidth: true
            title: "新建模板"
            onClicked: templatesModel.openNew()
        }

        Text {
            objectName: "templatesError"
            Layout.fillWidth: true
            visible: templatesModel.errorText !== ""
            text: templatesModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.expense
        }

        LMEmptyState {
            objectName: "templatesEmpty"
            Layout.fillWidth: true
            visible: templatesModel.isEmpty
            symbol: "doc.on.clipboard"
            title: "还没有模板"
            message: "把常用的支出存成模板，记一笔时轻点就能填好表单"
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: !templatesModel.isEmpty
            spacing: 10

            Repeater {
                model: templatesModel.templates

                LMCard {
                    id: card

                    required property financeTemplateRowContent card
                    required property int row

                    objectName: "templateRow"
                    Layout.fillWidth: true

                    T.AbstractButton {
                        objectName: "templateRowButton"
                        Layout.fillWidth: true
                        implicitHeight: implicitContentHeight
                        Accessible.name: card.card.name
                        onClicked: templatesModel.openEdit(card.row)

                        contentItem: RowLayout {
                            spacing: 12

                            FinanceIconBadge {
                                content: card.card.badge
                                size: 38
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                Text {
                                    objectName: "templateName"
                                    Layout.fillWidth: true
                                    text: card.card.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.subheadline
                                    font.weight: Font.DemiBold
                                    color: Theme.text
                                }

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 6

                                    LMTagChip {
                                        text: card.card.isIncome ? "收入" : "支出"
                                        tint: card.card.isIncome ? Theme.income : Theme.expense
                                    }

                                    Text {
                                        objectName: "templateUsage"
                                        Layout.fillWidth: true
                                        text: card.card.usageText
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: TextStyle.caption2
                                        color: Theme.textTertiary
                                    }
                                }
                            }

                            ColumnLayout {
                                spacing: 6

                                FinanceAmountText {
                                    objectName: "templateAmount"
                                    Layout.alignment: Qt.AlignRight
                                    Layout.maximumWidth: 140
                                    content: card.card.amount
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                }

                                T.AbstractButton {
                                    objectName: "templateDelete"
                                    Layout.alignment: Qt.AlignRight
                                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                    padding: 2
                                    Accessible.name: "删除"
                                    contentItem: LMSymbol {
                                        symbol: "trash"
                                        size: 13
                                        color: Theme.expense
                                    }
                                    onClicked: templatesModel.askDelete(card.row)

                                    LMFocusRing {}
                                }
                            }
                        }

                        LMFocusRing {}
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            topPadding: 6
            bottomPadding: 6
            text: "在「记一笔」弹窗里轻点模板可以填好表单，长按可以直接记一笔"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 72
        }
    }

    FinanceEditSheet {
        id: templateSheet
        objectName: "templateSheet"
        appState: root.frame ? root.frame.appState : null
        title: templatesModel.sheetTitle
        fields: templatesModel.sheetFields
        deletable: templatesModel.sheetDeletable
        onSaved: result => templatesModel.save(result)
        onDeleteConfirmed: templatesModel.deleteEdited()
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "templateDeleteDialog"
        title: "确定删除这个模板？"
        message: templatesModel.deleteMessage
        onConfirmed: templatesModel.confirmDelete()
    }
}
