pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The sheet that creates an empty template of the user's own. "创建" stays off while the name is
// blank or the request runs, and closes the sheet only after the presenter's callback has run.
LMSheet {
    id: sheet

    required property ChecklistTemplateSheetViewModel model

    objectName: "checklistTemplateSheet"
    title: "新建模板"
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: sheet.model.canCreate
    onTrailingClicked: sheet.model.startCreate()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property ChecklistTemplateSheetViewModel model: sheet.model

            spacing: 16

            LMFormSection {
                Layout.topMargin: 14

                LMField {
                    objectName: "checklistTemplateName"
                    Layout.fillWidth: true
                    label: "模板名 *"
                    placeholder: "如：周末露营"
                    text: form.model.name
                    onTextEdited: form.model.name = text
                }
            }

            LMFormSection {
                title: "说明"

                TextArea {
                    id: notes
                    objectName: "checklistTemplateNotes"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 80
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
                    objectName: "checklistTemplateError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
