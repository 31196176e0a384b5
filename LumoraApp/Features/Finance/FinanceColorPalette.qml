pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A titled row of colour swatches; the entry whose text equals `color` exactly (letter case too) carries
// a ring. A tap reports the entry through picked(color); the caller writes it back.
ColumnLayout {
    id: root

    property string title
    property string color
    property var colors: []

    signal picked(string color)

    spacing: 6

    LMText {
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    Row {
        spacing: 8

        Repeater {
            model: root.colors

            T.AbstractButton {
                id: swatch

                required property string modelData
                readonly property bool marked: swatch.modelData === root.color

                objectName: "colorPaletteEntry"
                implicitWidth: 34
                implicitHeight: 34
                Accessible.name: swatch.modelData

                background: Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: 34
                        height: 34
                        radius: 17
                        color: "transparent"
                        border.width: 2
                        border.color: swatch.marked ? Theme.text : "transparent"
                    }

                    Rectangle {
                        anchors.centerIn: parent
                        width: 26
                        height: 26
                        radius: 13
                        color: Theme.hex(swatch.modelData)
                    }
                }

                onClicked: root.picked(swatch.modelData)

                LMFocusRing {}
            }
        }
    }
}
