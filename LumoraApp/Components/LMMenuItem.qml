import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem

// An entry of an LMMenu: its symbol (if any) in front of its text, in the danger colour when
// `destructive`; an entry that opens a submenu ends with a chevron. Choosing it closes its menu, and
// the menus it was opened from, before its triggered() runs: an action that rebuilds the entries (a
// move that changes where an entry can go) would otherwise leave the menu open for another choice.
MenuItem {
    id: entry

    property string symbol
    property bool destructive: false
    readonly property color tint: !entry.enabled ? Theme.textTertiary : entry.destructive ? Theme.expense : Theme.text

    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: visible ? 40 : 0
    leftPadding: 12
    rightPadding: 12

    onClicked: {
        if (!entry.subMenu && entry.menu)
            entry.menu.dismiss()
    }

    contentItem: RowLayout {
        spacing: 10

        LMSymbol {
            visible: entry.symbol !== ""
            symbol: entry.symbol
            size: TextStyle.body
            color: entry.tint
        }

        LMText {
            Layout.fillWidth: true
            text: entry.text
            elide: Text.ElideRight
            font.pixelSize: TextStyle.body
            color: entry.tint
        }

        LMSymbol {
            visible: entry.subMenu !== null
            symbol: "chevron.right"
            size: TextStyle.caption
            color: Theme.textTertiary
        }
    }

    indicator: null
    arrow: null

    background: Rectangle {
        radius: 8
        color: entry.highlighted ? Theme.surfaceAlt : "transparent"
    }
}
