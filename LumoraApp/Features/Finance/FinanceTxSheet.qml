pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The transaction sheet of the ledger tab ("记一笔", "编辑流水") for the frame's current draft. Each
// opening makes a fresh form from the draft; "取消", Escape and a click outside close it saving
// nothing. A save or a direct booking goes on after the sheet has closed.
LMSheet {
    id: sheet

    property FinanceRootViewModel frame
    // The form of the current opening.
    property FinanceTxSheetModel form

    leadingText: "取消"

    component Caption: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    component TypeButton: T.AbstractButton {
        id: typeButton

        property bool isIncome
        readonly property bool selected: sheetModel.isIncome === typeButton.isIncome
        required property FinanceTxSheetModel sheetModel

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        topPadding: 9
        bottomPadding: 9
        Accessible.name: typeButton.text

        contentItem: Text {
            text: typeButton.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: typeButton.selected ? "white" : Theme.textSecondary
        }

        background: Rectangle {
            radius: 9
            color: typeButton.selected ? (typeButton.isIncome ? Theme.income : Theme.expense) : "transparent"
        }

        onClicked: typeButton.sheetModel.chooseType(typeButton.isIncome ? "income" : "expense")

        LMFocusRing {
            radius: 12
        }
    }

    component FinanceTxSheetBody: ColumnLayout {
        id: body

        readonly property FinanceTxSheetModel model: FinanceTxSheetModel {
            frame: sheet.frame
            onCloseRequested: sheet.close()
        }

        Binding {
            target: sheet
            property: "title"
            value: body.model.title
        }

        Binding {
            target: sheet
            property: "form"
            value: body.model
        }

        spacing: 16

        Item {
            Layout.preferredHeight: 0
        }

        // 支出 / 收入
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: typeRow.implicitHeight + 8
            radius: 12
            color: Theme.surfaceAlt

            RowLayout {
                id: typeRow
                anchors.fill: parent
                anchors.margins: 4
                spacing: 0

                TypeButton {
                    objectName: "txTypeExpense"
                    text: "支出"
                    isIncome: false
                    sheetModel: body.model
                }

                TypeButton {
                    objectName: "txTypeIncome"
                    text: "收入"
                    isIncome: true
                    sheetModel: body.model
                }
            }
        }

        // The amount, which may be an expression such as "35+10".
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: amountRow.implicitHeight + 24
            radius: 14
            color: Theme.surface
            border.width: 0.5
            border.color: Theme.separator

            RowLayout {
                id: amountRow
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                spacing: 6

                Text {
                    Layout.alignment: Qt.AlignBaseline
                    text: "¥"
                    textFormat: Text.PlainText
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: Theme.textTertiary
                }

                TextField {
                    id: amountField
                    objectName: "txAmount"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                    padding: 0
                    text: body.model.amountText
                    placeholderText: "0.00 或 35+10"
                    placeholderTextColor: Theme.textTertiary
                    inputMethodHints: Qt.ImhPreferNumbers
                    font.pixelSize: 34
                    font.bold: true
                    color: body.model.isIncome ? Theme.income : Theme.expense
                    selectionColor: Theme.accent
                    selectedTextColor: "white"
                    background: Item {}
                    onTextEdited: body.model.setAmountText(amountField.text)
                    onActiveFocusChanged: {
                        if (!amountField.activeFocus)
                            body.model.evaluateAmount();
                    }
                }
            }
        }

        // 速记
        ColumnLayout {
            objectName: "templateStrip"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: body.model.quickTemplates.length > 0
            spacing: 7

            RowLayout {
                spacing: 6

                Text {
                    text: "速记"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Text {
                    Layout.fillWidth: true
                    text: "轻点填入表单 · 长按直接记一笔"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }
            }

            LMChipBar {
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight + 8
                contentWidth: chips.implicitWidth + 6

                Row {
                    id: chips
                    x: 3
                    y: 4
                    spacing: 8

                    Repeater {
                        model: body.model.quickTemplates

                        FinanceTemplateChip {
                            id: chip
                            required property var modelData
                            objectName: "templateChip"
                            content: chip.modelData
                            onTapped: body.model.applyTemplate(chip.modelData.id)
                            onUsed: body.model.useTemplateDirectly(chip.modelData.id)
                        }
                    }
                }
            }
        }

        LMCard {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 14

                FinanceSelectField {
                    objectName: "txCategory"
                    Layout.fillWidth: true
                    label: "分类"
                    options: body.model.categoryOptions
                    selection: body.model.categoryId
                    onPicked: optionId => body.model.chooseCategory(optionId)
                }

                FinanceSelectField {
                    objectName: "txAccount"
                    Layout.fillWidth: true
                    label: "账户"
                    options: body.model.accountOptions
                    selection: body.model.accountId
                    onPicked: optionId => body.model.chooseAccount(optionId)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    Caption {
                        text: "日期"
                    }

                    LMDateTimeField {
                        objectName: "txDate"
                        Layout.fillWidth: true
                        dayOnly: true
                        label: "日期"
                        value: body.model.date
                        onEdited: value => body.model.setDate(value)
                    }
                }

                LMField {
                    id: noteField
                    objectName: "txNote"
                    Layout.fillWidth: true
                    label: "备注"
                    placeholder: "选填"
                    text: body.model.note
                    onTextEdited: body.model.setNote(noteField.text)
                }
            }
        }

        LMCard {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                LMSwitch {
                    id: templateSwitch
                    objectName: "txSaveAsTemplate"
                    Layout.fillWidth: true
                    text: "存为模板"
                    checked: body.model.saveAsTemplate
                    onToggled: body.model.saveAsTemplate = templateSwitch.checked
                }

                LMField {
                    id: templateNameField
                    objectName: "txTemplateName"
                    Layout.fillWidth: true
                    visible: body.model.saveAsTemplate
                    label: "模板名称"
                    placeholder: body.model.templateNamePlaceholder
                    text: body.model.templateName
                    onTextEdited: body.model.setTemplateName(templateNameField.text)
                }

                LMSwitch {
                    id: plannedSwitch
                    objectName: "txSaveAsPlanned"
                    Layout.fillWidth: true
                    text: "存为资金计划"
                    checked: body.model.saveAsPlanned
                    onToggled: body.model.saveAsPlanned = plannedSwitch.checked
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: body.model.saveAsPlanned
                    spacing: 5

                    Caption {
                        text: "计划日期"
                    }

                    LMDateTimeField {
                        objectName: "txPlannedDate"
                        Layout.fillWidth: true
                        dayOnly: true
                        label: "计划日期"
                        value: body.model.plannedDate
                        onEdited: value => body.model.setPlannedDate(value)
                    }
                }
            }
        }

        LMFormMessage {
            objectName: "txError"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: body.model.errorMessage
        }

        LMPrimaryButton {
            objectName: "txSave"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: body.model.isSaving ? "保存中…" : "保存"
            enabled: !body.model.isSaving
            onClicked: body.model.save()
        }

        Item {
            Layout.preferredHeight: 16
        }
    }

    content: Component {
        FinanceTxSheetBody {}
    }
}
