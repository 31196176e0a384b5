import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// One page of the tasks tab's stack above the sidebar: the screen of its route, with the back button
// at the leading end of the screen's bar (a desktop has no swipe back). leave() runs as the page is
// taken off the stack or its tab is left, before any transition.
Item {
    id: page

    // The TasksRoute the page shows.
    required property var route

    signal back
    signal leaving

    function leave() {
        page.leaving();
    }

    T.AbstractButton {
        id: backButton
        objectName: "tasksBackButton"
        z: 1
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 6
        anchors.topMargin: 4
        padding: 8
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: "返回"

        contentItem: LMSymbol {
            symbol: "chevron.left"
            size: 17
            color: Theme.accent
        }

        background: Rectangle {
            radius: width / 2
            color: backButton.pressed ? Theme.surfaceAlt : "transparent"
        }

        onClicked: page.back()

        LMFocusRing {}
    }
}
