pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The sheet that creates a blank checklist or edits one. Its model is presented before open();
// "保存" runs the model's save, which closes the sheet only after the presenter has reloaded (and,
// for a new list, opened it). "取消" closes at any time and leaves a running save to finish.
LMSheet {
    id: sheet

    required property ChecklistEditSheetViewModel model

    objectName: "checklistEditSheet"
    title: sheet.model.sheetTitle
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: !sheet.model.form.busy
    onTrailingClicked: sheet.model.startSave()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property ChecklistEditSheetViewModel model: sheet.model

            spacing: 16

            LMFormSection {
                Layout.topMargin: 14

                LMField {
                    objectName: "checklistEditName"
                    Layout.fillWidth: true
                    label: "清单名 *"
                    placeholder: "如：巴黎 7 日游"
                    text: form.model.name
                    onTextEdited: form.model.name = text
                }
            }

            LMFormSection {
                visible: form.model.showsScenario
                title: "场景"

                RowLayout {
                    objectName: "checklistEditScenario"
                    Layout.fillWidth: true
                    spacing: 2
                    Accessible.name: "场景"

                    Repeater {
                        model: form.model.scenarioOptions

                        T.AbstractButton {
                            id: scenarioButton

                            required property var modelData

                            objectName: "checklistEditScenario." + scenarioButton.modelData.value
                            Layout.fillWidth: true
                            implicitHeight: 30
                            checked: form.model.scenarioValue === scenarioButton.modelData.value
                            onClicked: form.model.scenarioValue = scenarioButton.modelData.value

                            contentItem: LMText {
                                text: scenarioButton.modelData.label
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.footnote
                                font.weight: scenarioButton.checked ? Font.DemiBold : Font.Normal
                                color: scenarioButton.checked ? Theme.background : Theme.text
                            }

                            background: Rectangle {
                                radius: 6
                                color: scenarioButton.checked ? Theme.accent : Theme.surfaceAlt
                            }

                            LMFocusRing {
                                radius: 9
                            }
                        }
                    }
                }
            }

            LMFormSection {
                LMField {
                    objectName: "checklistEditDestination"
                    Layout.fillWidth: true
                    label: "目的地"
                    placeholder: "如：巴黎"
                    text: form.model.destination
                    onTextEdited: form.model.destination = text
                }
            }

            LMFormSection {
                title: "日期"

                LMSwitch {
                    id: startSwitch
                    objectName: "checklistEditHasStart"
                    Layout.fillWidth: true
                    text: "设置出发日期"
                    checked: form.model.hasStart
                    onToggled: form.model.hasStart = startSwitch.checked
                }

                DayRow {
                    objectName: "checklistEditStart"
                    visible: form.model.hasStart
                    label: "出发日期"
                    date: form.model.startDate
                    onEdited: date => form.model.startDate = date
                }

                LMSwitch {
                    id: endSwitch
                    objectName: "checklistEditHasEnd"
                    Layout.fillWidth: true
                    text: "设置返程日期"
                    checked: form.model.hasEnd
                    onToggled: form.model.hasEnd = endSwitch.checked
                }

                DayRow {
                    objectName: "checklistEditEnd"
                    visible: form.model.hasEnd
                    label: "返程日期"
                    date: form.model.endDate
                    onEdited: date => form.model.endDate = date
                }
            }

            LMFormSection {
                visible: form.model.form.errorText !== ""

                LMFormMessage {
                    objectName: "checklistEditError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }

    // A day of the trip: its label and the day-only picker, named after this row (".picker").
    component DayRow: RowLayout {
        id: dayRow

        property string label
        // A QDate.
        property var date

        signal edited(var date)

        Layout.fillWidth: true
        spacing: 8

        LMText {
            Layout.fillWidth: true
            text: dayRow.label
            elide: Text.ElideRight
            font.pixelSize: TextStyle.subheadline
            color: Theme.text
        }

        LMDateTimeField {
            objectName: dayRow.objectName !== "" ? dayRow.objectName + ".picker" : ""
            dayOnly: true
            label: dayRow.label
            value: dayRow.date
            onEdited: value => dayRow.edited(value)
        }
    }
}
