import QtQuick
import QtQuick.Window
import Lumora.DesignSystem

// A hairline between rows or beside a button: half a point on a sharp screen, and never thinner than
// one device pixel, below which a line is not drawn at all. Give it its length (a width, or
// Layout.fillWidth); with `vertical`, its height.
Rectangle {
    property bool vertical: false
    readonly property real thickness: Math.max(0.5, 1 / Screen.devicePixelRatio)

    implicitWidth: vertical ? thickness : 0
    implicitHeight: vertical ? 0 : thickness
    color: Theme.separator
}
