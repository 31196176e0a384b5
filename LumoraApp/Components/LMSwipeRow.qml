pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

// A list row with actions behind it, revealed by a swipe from its trailing edge. `actions` lists them
// as { text, symbol, destructive }, the first at the edge; a tap on a revealed one closes the row and
// reports it through actionTriggered(index). With `fullSwipeRunsFirst`, a swipe across most of the row
// runs the first action as well. The row clips what slides, so it stays within the card it sits in,
// and its actions show only while it is swiped, never through a row drawn dimmed. The caller sets the
// contentItem; the actions are named "swipeAction." followed by their text.
SwipeDelegate {
    id: root

    property var actions: []
    property bool fullSwipeRunsFirst: false
    // Of the width, how far a swipe must go to count as a full one.
    readonly property real fullSwipe: 0.6

    signal actionTriggered(int index)

    clip: true

    swipe.right: Row {
        // The row goes without its actions when it is deleted.
        anchors.right: parent ? parent.right : undefined
        height: root.height
        visible: root.swipe.position !== 0
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: root.actions

            // The swipe takes the presses on what it reveals and reports a tap through its attached
            // signal: a button of its own here would never see the tap.
            Rectangle {
                id: action

                required property var modelData
                required property int index

                objectName: "swipeAction." + action.modelData.text
                width: 64
                height: root.height
                color: action.modelData.destructive ? Theme.expense : Theme.accent
                SwipeDelegate.onClicked: {
                    root.swipe.close()
                    root.actionTriggered(action.index)
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 2

                    LMSymbol {
                        Layout.alignment: Qt.AlignHCenter
                        symbol: action.modelData.symbol
                        size: TextStyle.body
                        color: "white"
                    }

                    LMText {
                        Layout.alignment: Qt.AlignHCenter
                        text: action.modelData.text
                        font.pixelSize: TextStyle.caption
                        color: "white"
                    }
                }
            }
        }
    }

    // Inside the row, which clips.
    LMFocusRing {
        anchors.margins: 2
    }

    Timer {
        id: closing
        interval: 0
        onTriggered: root.swipe.close()
    }

    // Watches the drag without taking it from the swipe, whose own position stops where its actions end.
    PointHandler {
        id: drag

        property real distance: 0

        enabled: root.swipe.enabled && root.fullSwipeRunsFirst && root.actions.length > 0
        onTranslationChanged: drag.distance = -drag.translation.x
        onActiveChanged: {
            if (drag.active) {
                drag.distance = 0
            } else if (drag.distance > root.width * root.fullSwipe) {
                // Once the swipe has taken the release, which leaves it open.
                closing.start()
                root.actionTriggered(0)
            }
        }
    }
}
