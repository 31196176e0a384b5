pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Tasks

// The form that creates or edits an area or a project, in a sheet. The sheet is open while `model`
// is set and asks its presenter to drop the model through dismissed() when the user closes it
// ("取消", Escape, a press above it); "保存" closes it through the model.
Item {
    id: root

    property TasksScopeEditViewModel model
    // The model of the current opening; it stays while the sheet slides out.
    property TasksScopeEditViewModel shown

    // The sheet itself, for the pages and tests that look at it.
    readonly property alias sheet: sheet

    signal dismissed

    function follow() {
        if (root.model) {
            root.shown = root.model
            sheet.open()
        } else {
            sheet.close()
        }
    }

    onModelChanged: root.follow()
    Component.onCompleted: root.follow()

    LMSheet {
        id: sheet
        objectName: "scopeEditSheet"
        title: root.shown ? root.shown.title : ""
        leadingText: "取消"
        onClosed: {
            if (root.model)
                root.dismissed()
        }

        content: Component {
            ColumnLayout {
                id: form

                readonly property TasksScopeEditViewModel model: root.shown

                spacing: 14

                LMCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        LMField {
                            objectName: "scopeName"
                            Layout.fillWidth: true
                            label: form.model.fieldLabel
                            placeholder: form.model.placeholder
                            text: form.model.name
                            onTextEdited: form.model.name = text
                            onAccepted: form.model.save()
                        }

                        TasksScopePicker {
                            objectName: "scopeArea"
                            Layout.fillWidth: true
                            visible: form.model.showsProjectPickers
                            title: "所属 Area"
                            selection: form.model.areaId
                            options: form.model.areaOptions
                            onActivated: id => form.model.areaId = id
                        }

                        TasksScopePicker {
                            objectName: "scopeKind"
                            Layout.fillWidth: true
                            visible: form.model.showsProjectPickers
                            title: "类型"
                            selection: form.model.kind
                            options: form.model.kindOptions
                            onActivated: id => form.model.kind = id
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6

                            LMText {
                                text: "颜色"
                                font.pixelSize: TextStyle.caption
                                color: Theme.textTertiary
                            }

                            Flow {
                                Layout.fillWidth: true
                                spacing: 10

                                Repeater {
                                    model: form.model.swatches

                                    T.AbstractButton {
                                        id: swatch

                                        required property var modelData

                                        objectName: "swatch"
                                        implicitWidth: 26
                                        implicitHeight: 26
                                        Accessible.name: swatch.modelData.color
                                        checked: swatch.modelData.selected
                                        onClicked: form.model.color = swatch.modelData.color

                                        background: Rectangle {
                                            radius: width / 2
                                            color: Theme.hex(swatch.modelData.color)
                                            border.color: Theme.text
                                            border.width: swatch.checked ? 2.5 : 0
                                        }

                                        LMFocusRing {}
                                    }
                                }
                            }
                        }
                    }
                }

                LMPrimaryButton {
                    objectName: "scopeSave"
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.bottomMargin: 14
                    text: "保存"
                    enabled: form.model.canSave
                    onClicked: form.model.save()
                }
            }
        }
    }
}
