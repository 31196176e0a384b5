pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "账户" section: the new-account button, the total of all balances, a card per account
// (a tap opens its form) or the empty state.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceAccountsViewModel model: accountsModel

    color: Theme.background

    FinanceAccountsViewModel {
        id: accountsModel
        frame: root.frame
        onSheetRequested: accountSheet.open()
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        FinanceNewButton {
            objectName: "newAccount"
            Layout.fillWidth: true
            title: "新建账户"
            onClicked: accountsModel.openNew()
        }

        LMCard {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    text: "总资产"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Text {
                    objectName: "accountsTotal"
                    Layout.fillWidth: true
                    text: accountsModel.totalText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 16
                    font.pixelSize: 28
                    font.bold: true
                    color: Theme.text
                }
            }
        }

        LMEmptyState {
            objectName: "accountsEmpty"
            Layout.fillWidth: true
            visible: accountsModel.isEmpty
            symbol: "creditcard"
            title: "还没有账户"
            message: "加一个现金 / 银行卡账户，流水就能记到具体账户上"
        }

        Repeater {
            model: accountsModel.accounts

            LMCard {
                id: card

                required property financeAccountCardContent card
                required property int row

                objectName: "accountCard"
                Layout.fillWidth: true

                T.AbstractButton {
                    objectName: "accountCardButton"
                    Layout.fillWidth: true
                    implicitHeight: implicitContentHeight
                    Accessible.name: card.card.name
                    onClicked: accountsModel.openEdit(card.row)

                    contentItem: RowLayout {
                        spacing: 12

                        FinanceIconBadge {
                            content: card.card.badge
                            size: 38
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                objectName: "accountName"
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
                                objectName: "accountType"
                                text: card.card.typeLabel
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }
                        }

                        Text {
                            objectName: "accountBalance"
                            Layout.maximumWidth: 170
                            text: card.card.balanceText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 11
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: Theme.text
                        }
                    }

                    LMFocusRing {}
                }
            }
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 72
        }
    }

    FinanceEditSheet {
        id: accountSheet
        objectName: "accountSheet"
        appState: root.frame ? root.frame.appState : null
        title: accountsModel.sheetTitle
        fields: accountsModel.sheetFields
        deletable: accountsModel.sheetDeletable
        onSaved: result => accountsModel.save(result)
        onDeleteConfirmed: accountsModel.deleteEdited()
    }
}
