import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Gallery
import Lumora.Checklists

// An entry row's photo square in each state: the camera, a picture's thumbnail, and the placeholder for
// a photo text that is no picture.
Rectangle {
    implicitWidth: 390
    implicitHeight: 200
    color: Theme.background

    GalleryChecklists {
        id: fixture
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Repeater {
            model: [
                { label: "没有照片", photo: "" },
                { label: "照片", photo: fixture.demoPhoto },
                { label: "无法显示的照片", photo: "photo" }
            ]

            RowLayout {
                id: row

                required property var modelData

                spacing: 12

                ChecklistPhotoControl {
                    listId: 1
                    entryId: 4
                    photo: row.modelData.photo
                }

                LMText {
                    Layout.fillWidth: true
                    text: row.modelData.label
                    color: Theme.text
                    font.pixelSize: 15
                }
            }
        }
    }
}
