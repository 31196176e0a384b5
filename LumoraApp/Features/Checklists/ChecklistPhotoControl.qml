import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The trailing 34-point square of an entry row: a spinner while the entry's photo goes up, its
// thumbnail (or, for a photo text that is no picture, the "photo" placeholder), either of which asks
// to view it, or else the camera, which picks an image file and hands it to the uploads.
Item {
    id: root

    property ChecklistPhotoUploader uploads
    property int listId
    property int entryId
    property string photo

    readonly property bool busy: tile.busy
    readonly property bool hasPhoto: root.photo !== ""

    // The image file dialog, for the tests that pick through it.
    readonly property alias picker: picker

    signal viewRequested

    objectName: "checklistPhotoControl"
    implicitWidth: 34
    implicitHeight: 34

    ChecklistPhotoTile {
        id: tile
        entryId: root.entryId
        photo: root.photo
        pixelSize: Math.ceil(34 * Screen.devicePixelRatio)
        fill: true
        uploads: root.uploads
    }

    BusyIndicator {
        objectName: "checklistPhotoControl.spinner"
        anchors.fill: parent
        visible: root.busy
        running: root.busy
    }

    T.AbstractButton {
        id: photoButton
        objectName: root.hasPhoto ? "checklistPhotoControl.photo" : "checklistPhotoControl.camera"
        anchors.fill: parent
        visible: !root.busy
        Accessible.name: root.hasPhoto ? "照片" : "添加照片"
        onClicked: {
            if (root.hasPhoto)
                root.viewRequested()
            else
                picker.open()
        }

        background: Rectangle {
            radius: 8
            color: Theme.surfaceAlt
        }

        contentItem: Item {
            LMRoundedImage {
                objectName: "checklistPhotoControl.thumbnail"
                anchors.fill: parent
                visible: root.hasPhoto && tile.source !== ""
                source: tile.source
                radius: 8
            }

            LMSymbol {
                objectName: root.hasPhoto ? "checklistPhotoControl.placeholder" : "checklistPhotoControl.cameraSymbol"
                anchors.centerIn: parent
                visible: !root.hasPhoto || tile.failed
                symbol: root.hasPhoto ? "photo" : "camera"
                size: 15
                color: Theme.textTertiary
            }
        }

        LMFocusRing {
            radius: 11
        }
    }

    LMFileDialog {
        id: picker
        objectName: "checklistPhotoPicker"
        title: "选择照片"
        startPlace: FileDialogModel.Pictures
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.gif *.webp *.bmp)"]
        onAccepted: file => {
            if (root.uploads)
                root.uploads.startUpload(root.listId, root.entryId, file)
        }
    }
}
