pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Finance

// The sheet that books a recurring bill at once: the bill, the booking day (today at every opening,
// any day allowed) and a preview of the entry. "确认入账" hands the chosen day key to run(day) and
// closes; the caller books. "取消", Escape and a press outside close it handing nothing back.
//
//   FinanceRecurringRunSheet {
//       id: runSheet
//       appState: root.appState
//       onRun: day => screenModel.run(runSheet.bill, day)
//   }
//   runSheet.bill = row.bill; runSheet.open()
LMSheet {
    id: sheet

    property AppState appState
    property financeRunBill bill

    signal run(string day)

    title: "周期账入账"
    leadingText: "取消"
    scrolls: false

    content: Component {
        ColumnLayout {
            id: body

            spacing: 16

            FinanceRecurringRunSheetModel {
                id: runModel
                appState: sheet.appState
                bill: sheet.bill
            }

            LMCard {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.leftMargin: 16
                Layout.rightMargin: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        FinanceIconBadge {
                            content: sheet.bill.badge
                            size: 36
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            LMText {
                                objectName: "runSheetName"
                                Layout.fillWidth: true
                                text: sheet.bill.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: Theme.text
                            }

                            LMText {
                                objectName: "runSheetType"
                                text: sheet.bill.typeWord
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }
                        }

                        FinanceAmountText {
                            objectName: "runSheetAmount"
                            Layout.maximumWidth: 170
                            content: sheet.bill.amount
                            font.pixelSize: 19
                            font.bold: true
                        }
                    }

                    LMText {
                        objectName: "runSheetPreview"
                        Layout.fillWidth: true
                        text: runModel.preview
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 5

                LMText {
                    text: "入账日期"
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: dayField.implicitHeight + 8
                    radius: 9
                    color: Theme.surfaceAlt

                    LMDateTimeField {
                        id: dayField
                        objectName: "runSheetDay"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        dayOnly: true
                        label: "入账日期"
                        value: runModel.date
                        onEdited: value => runModel.date = value
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }

            LMPrimaryButton {
                objectName: "runSheetConfirm"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                text: "确认入账"
                onClicked: {
                    const day = runModel.dayKey;
                    sheet.run(day);
                    sheet.close();
                }
            }
        }
    }
}
