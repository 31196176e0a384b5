pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A row of an area or a project with its two actions behind a trailing swipe, "删除" at the edge
// and "编辑" inside it; a swipe across most of the row runs "删除". With `hasContextMenu` the same
// actions, "编辑" first, open on a right click or a long press. The caller sets contentItem.
SwipeDelegate {
    id: root

    property bool hasContextMenu: true

    signal edit
    signal remove

    // Of the width, how far a swipe must go to count as a full one.
    readonly property real fullSwipe: 0.6

    leftPadding: 16
    rightPadding: 16
    topPadding: 11
    bottomPadding: 11

    background: Rectangle {
        color: root.pressed ? Theme.surfaceAlt : Theme.surface
    }

    LMFocusRing {
        anchors.margins: 2
    }

    component SwipeAction: T.AbstractButton {
        id: action

        property string symbol
        property color tint

        width: 72
        height: root.height

        contentItem: ColumnLayout {
            spacing: 2

            LMSymbol {
                Layout.alignment: Qt.AlignHCenter
                symbol: action.symbol
                size: TextStyle.callout
                color: "white"
            }

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: action.text
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.caption
                color: "white"
            }
        }

        background: Rectangle {
            color: action.tint
        }

        LMFocusRing {}
    }

    swipe.right: Row {
        // The row goes without its actions when it is deleted.
        anchors.right: parent ? parent.right : undefined
        height: root.height

        SwipeAction {
            objectName: "swipeEdit"
            text: "编辑"
            symbol: "pencil"
            tint: Theme.accent
            onClicked: {
                root.swipe.close()
                root.edit()
            }
        }

        SwipeAction {
            objectName: "swipeDelete"
            text: "删除"
            symbol: "trash"
            tint: Theme.expense
            onClicked: {
                root.swipe.close()
                root.remove()
            }
        }
    }

    // Watches the drag without taking it from the swipe: the swipe's own position stops where its
    // actions end.
    PointHandler {
        id: drag

        property real distance: 0

        enabled: root.swipe.enabled
        onTranslationChanged: drag.distance = -drag.translation.x
        onActiveChanged: {
            if (drag.active) {
                drag.distance = 0
            } else if (drag.distance > root.width * root.fullSwipe) {
                root.swipe.close()
                root.remove()
            }
        }
    }

    TapHandler {
        enabled: root.hasContextMenu
        acceptedButtons: Qt.RightButton
        onTapped: (point, button) => menu.popup(point.position.x, point.position.y)
    }

    onPressAndHold: {
        if (root.hasContextMenu && root.swipe.position === 0)
            menu.popup(root.pressX, root.pressY)
    }

    TasksScopeMenu {
        id: menu
        objectName: "scopeRowMenu"

        TasksScopeMenuItem {
            objectName: "menuEdit"
            text: "编辑"
            symbol: "pencil"
            onTriggered: root.edit()
        }

        TasksScopeMenuItem {
            objectName: "menuDelete"
            text: "删除"
            symbol: "trash"
            tint: Theme.expense
            onTriggered: root.remove()
        }
    }
}
