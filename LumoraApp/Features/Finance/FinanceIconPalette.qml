pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A titled grid of icons in six columns; the entry whose text equals `icon` exactly is marked. A tap
// reports the entry through picked(icon); the caller writes it back.
ColumnLayout {
    id: root

    property string title
    property string icon
    property var icons: []

    signal picked(string icon)

    spacing: 6

    LMText {
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 6
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: root.icons

            T.AbstractButton {
                id: cell

                required property string modelData
                readonly property bool marked: cell.modelData === root.icon

                objectName: "iconPaletteEntry"
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                implicitHeight: implicitContentHeight + 14
                Accessible.name: cell.modelData

                contentItem: LMText {
                    text: cell.modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    color: Theme.text
                }

                background: Rectangle {
                    radius: 8
                    color: cell.marked ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18) : Theme.surfaceAlt
                    border.width: cell.marked ? 1 : 0
                    border.color: Theme.accent
                }

                onClicked: root.picked(cell.modelData)

                LMFocusRing {
                    radius: 11
                }
            }
        }
    }
}
