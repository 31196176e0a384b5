import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// Every symbol the table maps, with its name, and one it does not know.
Rectangle {
    id: page

    component Entry: RowLayout {
        id: entry
        required property string modelData
        Layout.preferredWidth: 1
        Layout.fillWidth: true
        spacing: 4

        LMSymbol {
            symbol: entry.modelData
            size: 20
            color: Theme.text
        }

        LMText {
            Layout.fillWidth: true
            text: entry.modelData
            elide: Text.ElideRight
            font.pixelSize: 9
            color: Theme.textTertiary
        }
    }

    color: Theme.background
    implicitHeight: grid.implicitHeight + 32

    GridLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        columns: 3
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: Symbols.names

            Entry {}
        }

        Entry {
            modelData: "not.a.symbol"
        }
    }
}
