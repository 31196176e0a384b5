pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A symbol button that opens a menu of actions, each { text, symbol, destructive }; a pick is reported
// through triggered(index). It also opens from the keyboard (Space, Return or the menu key while
// focused) and through popup() for a right click elsewhere. The menu is named after this item's
// objectName with ".menu", its entries "menuItem".
T.AbstractButton {
    id: root

    property string symbol: "ellipsis"
    property int symbolSize: 15
    property color tint: Theme.textTertiary
    property var actions: []
    readonly property bool menuOpen: menu.opened

    signal triggered(int index)

    function popup() {
        menu.popup(root, 0, root.height);
    }

    implicitWidth: 32
    implicitHeight: 28
    focusPolicy: Qt.StrongFocus
    Accessible.name: "更多"
    onClicked: root.popup()
    Keys.onMenuPressed: root.popup()

    contentItem: Item {
        LMSymbol {
            anchors.centerIn: parent
            symbol: root.symbol
            size: root.symbolSize
            color: root.tint
        }
    }

    background: Rectangle {
        radius: 6
        color: root.visualFocus ? Theme.surfaceAlt : "transparent"
    }

    LMMenu {
        id: menu
        objectName: root.objectName !== "" ? root.objectName + ".menu" : ""

        Repeater {
            model: root.actions

            LMMenuItem {
                id: entry
                required property var modelData
                required property int index
                objectName: "menuItem"
                text: entry.modelData.text
                symbol: entry.modelData.symbol
                destructive: entry.modelData.destructive
                onTriggered: root.triggered(entry.index)
            }
        }
    }

    LMFocusRing {
        radius: 9
    }
}
