pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The sheet that makes a checklist from a template. Its model is presented before open(); "创建实例"
// runs the model's creation, which closes the sheet only after the library has opened the new list.
// "取消" closes at any time and leaves a running creation to finish.
LMSheet {
    id: sheet

    required property ChecklistUseTemplateViewModel model

    objectName: "checklistUseTemplateSheet"
    title: "复制使用模板"
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: sheet.model.canCreate
    onTrailingClicked: sheet.model.startCreate()
    onAboutToShow: sheet.model.show()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    component Section: ColumnLayout {
        id: section

        property string title
        default property alias rows: card.content

        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        spacing: 6

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            visible: section.title !== ""
            text: section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption
            color: Theme.accent
        }

        LMCard {
            id: card
            Layout.fillWidth: true
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property ChecklistUseTemplateViewModel model: sheet.model

            spacing: 16

            Section {
                Layout.topMargin: 14

                LMField {
                    objectName: "useTemplateName"
                    Layout.fillWidth: true
                    label: "清单名 *"
                    placeholder: "如：巴黎 7 日游"
                    text: form.model.name
                    onTextEdited: form.model.name = text
                }
            }

            Section {
                LMField {
                    objectName: "useTemplateDestination"
                    Layout.fillWidth: true
                    label: "目的地"
                    placeholder: "可选"
                    text: form.model.destination
                    onTextEdited: form.model.destination = text
                }
            }

            Section {
                title: "日期"

                LMSwitch {
                    objectName: "useTemplateHasStart"
                    Layout.fillWidth: true
                    text: "设置出发日期"
                    checked: form.model.hasStart
                    onToggled: form.model.hasStart = checked
                }

                LMDateTimeField {
                    objectName: "useTemplateStart"
                    Layout.fillWidth: true
                    visible: form.model.hasStart
                    dayOnly: true
                    label: "出发日期"
                    value: form.model.startDate
                    onEdited: value => form.model.setStartDate(value)
                }

                LMSwitch {
                    objectName: "useTemplateHasEnd"
                    Layout.fillWidth: true
                    text: "设置返程日期"
                    checked: form.model.hasEnd
                    onToggled: form.model.hasEnd = checked
                }

                LMDateTimeField {
                    objectName: "useTemplateEnd"
                    Layout.fillWidth: true
                    visible: form.model.hasEnd
                    dayOnly: true
                    label: "返程日期"
                    value: form.model.endDate
                    onEdited: value => form.model.setEndDate(value)
                }
            }

            Section {
                visible: form.model.form.errorText !== ""

                LMFormMessage {
                    objectName: "useTemplateError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
