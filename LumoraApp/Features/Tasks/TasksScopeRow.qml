pragma ComponentBehavior: Bound
import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// A row of an area or a project with its two actions behind a trailing swipe, "删除" at the edge
// and "编辑" inside it; a swipe across most of the row runs "删除". With `hasContextMenu` the same
// actions, "编辑" first, open on a right click or a long press. The caller sets contentItem.
LMSwipeRow {
    id: root

    property bool hasContextMenu: true

    signal edit
    signal remove

    leftPadding: 16
    rightPadding: 16
    topPadding: 11
    bottomPadding: 11
    actions: [
        {
            text: "删除",
            symbol: "trash",
            destructive: true
        },
        {
            text: "编辑",
            symbol: "pencil",
            destructive: false
        }
    ]
    fullSwipeRunsFirst: true
    onActionTriggered: index => index === 0 ? root.remove() : root.edit()

    background: Rectangle {
        color: root.pressed ? Theme.surfaceAlt : Theme.surface
    }

    // Takes the right button's press itself: the swipe row under it would count its release as a click
    // and open the row as well.
    MouseArea {
        anchors.fill: parent
        enabled: root.hasContextMenu
        acceptedButtons: Qt.RightButton
        onClicked: mouse => menu.popup(mouse.x, mouse.y)
    }

    onPressAndHold: {
        if (root.hasContextMenu && root.swipe.position === 0)
            menu.popup(root.pressX, root.pressY)
    }

    LMMenu {
        id: menu
        objectName: "scopeRowMenu"

        LMMenuItem {
            objectName: "menuEdit"
            text: "编辑"
            symbol: "pencil"
            onTriggered: root.edit()
        }

        LMMenuItem {
            objectName: "menuDelete"
            text: "删除"
            symbol: "trash"
            destructive: true
            onTriggered: root.remove()
        }
    }
}
