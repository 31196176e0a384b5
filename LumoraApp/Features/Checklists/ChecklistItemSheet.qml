pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// Adds one entry to the list: content, category, priority, quantity and notes in one request. It
// closes once the screen has reloaded; a refusal stays in the sheet with what was typed.
LMSheet {
    id: sheet

    required property ChecklistItemSheetViewModel model

    objectName: "checklistItemSheet"
    title: "添加清单项"
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: sheet.model.canAdd
    onTrailingClicked: sheet.model.startAdd()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        Item {
            implicitHeight: form.implicitHeight + 16

            ColumnLayout {
                id: form

                readonly property ChecklistItemSheetViewModel model: sheet.model

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 16

                LMField {
                    objectName: "checklistItemSheet.content"
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    label: "内容 *"
                    placeholder: "如：护照"
                    text: form.model.content
                    onTextEdited: form.model.content = text
                }

                TasksScopePicker {
                    objectName: "checklistItemSheet.category"
                    Layout.fillWidth: true
                    title: "分类"
                    options: form.model.categoryOptions
                    selection: form.model.categoryValue
                    onActivated: optionId => form.model.categoryValue = optionId
                }

                TasksScopePicker {
                    objectName: "checklistItemSheet.priority"
                    Layout.fillWidth: true
                    title: "优先级"
                    options: form.model.priorityOptions
                    selection: form.model.priorityValue
                    onActivated: optionId => form.model.priorityValue = optionId
                }

                LMField {
                    objectName: "checklistItemSheet.quantity"
                    Layout.fillWidth: true
                    label: "数量 / 规格"
                    placeholder: "如：2 件"
                    text: form.model.quantity
                    onTextEdited: form.model.quantity = text
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    Text {
                        text: "备注"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }

                    TextArea {
                        id: notes
                        objectName: "checklistItemSheet.notes"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 70
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.pixelSize: TextStyle.body
                        color: Theme.text
                        text: form.model.notes
                        onTextChanged: {
                            if (notes.text !== form.model.notes)
                                form.model.notes = notes.text
                        }
                        background: Rectangle {
                            radius: 8
                            color: Theme.surfaceAlt
                        }
                    }
                }

                Text {
                    objectName: "checklistItemSheet.error"
                    Layout.fillWidth: true
                    visible: form.model.form.errorText !== ""
                    text: form.model.form.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: Theme.expense
                }
            }
        }
    }
}
