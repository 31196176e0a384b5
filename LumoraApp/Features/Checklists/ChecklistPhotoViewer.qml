pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The sheet that shows an entry's photo at the sheet's width with the entry's texts below it, or the
// empty state when the photo is no picture. "删除照片" removes it at once, without asking; the sheet
// closes once the list has reloaded. "关闭" closes at any time and leaves a running removal to finish.
LMSheet {
    id: sheet

    required property ChecklistPhotoViewerViewModel model

    objectName: "checklistPhotoViewer"
    title: "照片"
    leadingText: "关闭"
    trailingText: sheet.model.form.actionText
    trailingEnabled: !sheet.model.form.busy
    trailingDestructive: true
    onTrailingClicked: sheet.model.startDeletePhoto()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        ColumnLayout {
            id: body

            readonly property ChecklistPhotoViewerViewModel model: sheet.model

            spacing: 12

            ChecklistPhotoTile {
                id: tile
                entryId: body.model.entryId
                photo: body.model.photo
                pixelSize: tile.maxPixelSize
                fill: false
            }

            Item {
                Layout.fillWidth: true
                Layout.topMargin: 12
                implicitHeight: picture.visible ? picture.height : (emptyState.visible ? emptyState.implicitHeight : 0)

                LMRoundedImage {
                    id: picture
                    objectName: "checklistPhotoViewer.picture"
                    x: 16
                    width: parent.width - 32
                    height: picture.naturalSize.width > 0
                            ? width * picture.naturalSize.height / picture.naturalSize.width : 0
                    visible: tile.source !== ""
                    source: tile.source
                    radius: 10
                    crop: false
                }

                LMEmptyState {
                    id: emptyState
                    objectName: "checklistPhotoViewer.undecodable"
                    width: parent.width
                    visible: tile.failed
                    symbol: "photo"
                    title: "照片无法解析"
                    message: "这条记录里的照片数据可能已损坏"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 6

                LMText {
                    objectName: "checklistPhotoViewer.content"
                    Layout.fillWidth: true
                    text: body.model.content
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                }

                LMText {
                    Layout.fillWidth: true
                    visible: body.model.quantity !== ""
                    text: body.model.quantity
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                LMText {
                    Layout.fillWidth: true
                    visible: body.model.notes !== ""
                    text: body.model.notes
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: Theme.textSecondary
                }
            }

            LMFormMessage {
                objectName: "checklistPhotoViewer.error"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 12
                text: body.model.form.errorText
            }
        }
    }
}
