pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "周期账" section: the new-bill button, the error line, a spinner until the store's first
// load ends, the failure with a retry, the empty state or a card per bill by its next run (a tap opens
// its form) with its switch and run-now button, the hint, the edit form and the run sheet.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceRecurringViewModel model: recurringModel

    color: Theme.background

    FinanceRecurringViewModel {
        id: recurringModel
        frame: root.frame
        onSheetRequested: recurringSheet.open()
        onRunRequested: {
            runSheet.bill = recurringModel.runBill;
            runSheet.open();
        }
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent
        spacing: 12

        FinanceNewButton {
            objectName: "newRecurring"
            Layout.fillWidth: true
            title: "新建周期账"
            onClicked: recurringModel.openNew()
        }

        Text {
            objectName: "recurringError"
            Layout.fillWidth: true
            visible: recurringModel.errorText !== ""
            text: recurringModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.expense
        }

        LMLoadPlaceholder {
            Layout.fillWidth: true
            namePrefix: "recurring"
            loadState: recurringModel.loadState
            failure: recurringModel.loadFailure
            emptySymbol: "arrow.triangle.2.circlepath"
            emptyTitle: "还没有周期账"
            emptyMessage: "房租、工资、话费这类每月固定收支，都可以设成周期账"
            onRetryClicked: recurringModel.retryLoad()
        }

        Repeater {
            model: recurringModel.bills

            LMCard {
                id: card

                required property financeRecurringCardContent card
                required property int row

                objectName: "recurringCard"
                Layout.fillWidth: true

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    T.AbstractButton {
                        objectName: "recurringCardButton"
                        Layout.fillWidth: true
                        implicitHeight: implicitContentHeight
                        Accessible.name: card.card.name
                        onClicked: recurringModel.openEdit(card.row)

                        contentItem: RowLayout {
                            spacing: 12

                            FinanceIconBadge {
                                content: card.card.badge
                                size: 38
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3

                                Text {
                                    objectName: "recurringName"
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
                                    objectName: "recurringFrequency"
                                    Layout.fillWidth: true
                                    text: card.card.frequencyText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.caption2
                                    color: Theme.textTertiary
                                }

                                Text {
                                    objectName: "recurringRun"
                                    Layout.fillWidth: true
                                    text: card.card.runText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.caption2
                                    color: card.card.isOverdue ? Theme.expense : Theme.textSecondary
                                }
                            }
                        }

                        LMFocusRing {}
                    }

                    ColumnLayout {
                        spacing: 3

                        FinanceAmountText {
                            objectName: "recurringAmount"
                            Layout.alignment: Qt.AlignRight
                            Layout.maximumWidth: 130
                            content: card.card.amount
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }

                        LMSwitch {
                            id: activeSwitch
                            objectName: "recurringActive"
                            Layout.alignment: Qt.AlignRight
                            Accessible.name: card.card.name
                            checked: card.card.switchOn
                            onToggled: {
                                recurringModel.setActive(card.row, activeSwitch.checked);
                                // The model says what the switch shows from here on.
                                activeSwitch.checked = Qt.binding(() => card.card.switchOn);
                            }
                        }
                    }

                    T.AbstractButton {
                        objectName: "recurringRunNow"
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        padding: 2
                        enabled: card.card.isActive
                        Accessible.name: "立即入账"
                        contentItem: LMSymbol {
                            symbol: "checkmark.circle.fill"
                            size: 22
                            color: card.card.isActive ? Theme.income : Theme.textTertiary
                        }
                        onClicked: recurringModel.openRun(card.row)

                        LMFocusRing {}
                    }
                }
            }
        }

        Text {
            objectName: "recurringHint"
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            horizontalAlignment: Text.AlignHCenter
            text: "周期账可一键立即入账，到期日也会在总览里提示"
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
        id: recurringSheet
        objectName: "recurringSheet"
        appState: root.frame ? root.frame.appState : null
        title: recurringModel.sheetTitle
        fields: recurringModel.sheetFields
        deletable: recurringModel.sheetDeletable
        onSaved: result => recurringModel.save(result)
        onDeleteConfirmed: recurringModel.deleteEdited()
    }

    FinanceRecurringRunSheet {
        id: runSheet
        objectName: "runSheet"
        appState: root.frame ? root.frame.appState : null
        onRun: day => recurringModel.run(day)
    }
}
