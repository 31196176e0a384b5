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
        ColumnLayout {
            id: form

            readonly property ChecklistItemSheetViewModel model: sheet.model

            spacing: 16

            LMFormSection {
                Layout.topMargin: 14

                LMField {
                    objectName: "checklistItemSheet.content"
                    Layout.fillWidth: true
                    label: "内容 *"
                    placeholder: "如：护照"
                    text: form.model.content
                    onTextEdited: form.model.content = text
                }
            }

            LMFormSection {
                title: "分类"

                TasksScopePicker {
                    objectName: "checklistItemSheet.category"
                    Layout.fillWidth: true
                    title: "分类"
                    options: form.model.categoryOptions
                    selection: form.model.categoryValue
                    onActivated: optionId => form.model.categoryValue = optionId
                }
            }

            LMFormSection {
                title: "优先级"

                TasksScopePicker {
                    objectName: "checklistItemSheet.priority"
                    Layout.fillWidth: true
                    title: "优先级"
                    options: form.model.priorityOptions
                    selection: form.model.priorityValue
                    onActivated: optionId => form.model.priorityValue = optionId
                }
            }

            LMFormSection {
                title: "数量 / 规格"

                LMField {
                    objectName: "checklistItemSheet.quantity"
                    Layout.fillWidth: true
                    label: "数量"
                    placeholder: "如：2 件"
                    text: form.model.quantity
                    onTextEdited: form.model.quantity = text
                }
            }

            LMFormSection {
                title: "备注"

                TextArea {
                    id: notes
                    objectName: "checklistItemSheet.notes"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 70
                    padding: 0
                    background: null
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                    text: form.model.notes
                    onTextChanged: {
                        if (notes.text !== form.model.notes)
                            form.model.notes = notes.text
                    }
                }
            }

            LMFormSection {
                visible: form.model.form.errorText !== ""

                LMFormMessage {
                    objectName: "checklistItemSheet.error"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
