import QtQuick
import Lumora.DesignSystem
import Lumora.Tasks

Rectangle {
    color: Theme.background
    implicitWidth: 320
    implicitHeight: bar.implicitHeight + 32

    TasksToolbarItems {
        id: bar
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
    }
}
