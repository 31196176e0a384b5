pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Components
import Lumora.Checklists

// Asks for the name of the template a list is saved as; "保存" sends it (blank: the server names it)
// and closes, "取消" closes.
LMSheet {
    id: sheet

    required property ChecklistDetailViewModel viewModel

    objectName: "checklistTemplateNameSheet"
    title: "另存为模板"
    leadingText: "取消"
    trailingText: "保存"
    onTrailingClicked: {
        sheet.viewModel.startSaveAsTemplate()
        sheet.close()
    }

    content: Component {
        Item {
            implicitHeight: nameField.implicitHeight + 30

            LMField {
                id: nameField
                objectName: "checklistTemplateName"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                label: "模板名"
                placeholder: "模板名"
                text: sheet.viewModel.templateName
                onTextEdited: sheet.viewModel.templateName = nameField.text
            }
        }
    }
}
