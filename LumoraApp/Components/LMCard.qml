import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// A surface with a hairline border; the caller's content sits 14 points in from every edge, stacked
// and leading-aligned (set Layout.fillWidth on a child to stretch it).
Rectangle {
    id: root

    default property alias content: body.data

    implicitWidth: body.implicitWidth + 28
    implicitHeight: body.implicitHeight + 28
    radius: 14
    color: Theme.surface
    border.color: Theme.separator
    border.width: 0.5

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
    }
}
