import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

// An entry of a TasksScopeMenu: its text and, at the trailing end, its symbol; a destructive entry
// sets the tint to Theme.expense.
MenuItem {
    id: entry

    property string symbol
    property color tint: Theme.text

    implicitWidth: 180
    implicitHeight: 40
    leftPadding: 14
    rightPadding: 14

    contentItem: RowLayout {
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: entry.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.body
            color: entry.tint
        }

        LMSymbol {
            symbol: entry.symbol
            size: TextStyle.body
            color: entry.tint
        }
    }

    background: Rectangle {
        color: entry.highlighted ? Theme.surfaceAlt : "transparent"
    }
}
