pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A symbol button that opens a menu of actions, each { text, destructive }; a pick is reported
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

    Menu {
        id: menu
        objectName: root.objectName !== "" ? root.objectName + ".menu" : ""
        padding: 4

        background: Rectangle {
            implicitWidth: 140
            radius: 9
            color: Theme.surface
            border.color: Theme.separator
            border.width: 0.5
        }

        Repeater {
            model: root.actions

            MenuItem {
                id: entry
                required property var modelData
                required property int index
                objectName: "menuItem"
                text: modelData.text
                onTriggered: root.triggered(entry.index)

                contentItem: Text {
                    text: entry.text
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.subheadline
                    color: entry.modelData.destructive ? Theme.expense : Theme.text
                }

                background: Rectangle {
                    radius: 6
                    color: entry.highlighted ? Theme.surfaceAlt : "transparent"
                }
            }
        }
    }

    LMFocusRing {
        radius: 9
    }
}
