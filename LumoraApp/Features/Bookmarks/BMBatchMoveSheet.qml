pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// Moves the selected bookmarks into the chosen category with one request. The sheet closes after
// the home screen has cleared its selection and reloaded; a refusal keeps it open with its choice.
LMSheet {
    id: sheet

    required property BookmarkBatchMoveViewModel model

    objectName: "batchMoveSheet"
    title: "批量移动分类"
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: sheet.model.canMove
    onTrailingClicked: sheet.model.startMove()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property BookmarkBatchMoveViewModel model: sheet.model

            spacing: 16

            BookmarkSheetSection {
                Layout.topMargin: 14
                title: form.model.header

                ButtonGroup {
                    id: choices
                }

                Repeater {
                    model: form.model.categoryOptions

                    RadioDelegate {
                        id: choice

                        required property var modelData

                        objectName: "batchMoveChoice"
                        Layout.fillWidth: true
                        padding: 4
                        background: null
                        ButtonGroup.group: choices
                        text: choice.modelData.label
                        checked: choice.modelData.id === form.model.categoryValue
                        onClicked: form.model.categoryValue = choice.modelData.id
                        contentItem: LMText {
                            text: choice.text
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            rightPadding: choice.indicator.width + 8
                            font.pixelSize: TextStyle.body
                            color: Theme.text
                        }
                        indicator: LMSymbol {
                            x: choice.width - width - choice.rightPadding
                            y: (choice.height - height) / 2
                            symbol: "checkmark"
                            size: TextStyle.body
                            color: Theme.accent
                            opacity: choice.checked ? 1 : 0
                        }
                    }
                }
            }

            BookmarkSheetSection {
                visible: form.model.form.errorText !== ""

                LMFormMessage {
                    objectName: "batchMoveError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
