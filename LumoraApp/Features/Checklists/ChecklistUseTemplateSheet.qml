pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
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

    component DaySwitch: T.Switch {
        id: toggle

        Layout.fillWidth: true
        implicitWidth: implicitContentWidth + implicitIndicatorWidth + spacing + leftPadding + rightPadding
        implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
        spacing: 8
        Accessible.name: toggle.text

        indicator: Rectangle {
            x: toggle.width - width - toggle.rightPadding
            y: (toggle.height - height) / 2
            implicitWidth: 46
            implicitHeight: 28
            radius: 14
            color: toggle.checked ? Theme.accent : Theme.surfaceAlt
            border.width: toggle.checked ? 0 : 0.5
            border.color: Theme.separator

            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                y: 2
                width: 24
                height: 24
                radius: 12
                color: "white"
            }
        }

        contentItem: Text {
            rightPadding: toggle.indicator.width + toggle.spacing
            text: toggle.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.subheadline
            color: Theme.text
        }

        LMFocusRing {}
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

                DaySwitch {
                    objectName: "useTemplateHasStart"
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

                DaySwitch {
                    objectName: "useTemplateHasEnd"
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
