import QtQuick
import Lumora.DesignSystem

// A small tinted label, such as a task's tag.
Rectangle {
    id: root

    property string text
    property color tint: Theme.textSecondary

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 5
    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.14)

    Text {
        id: label
        x: 6
        y: 2
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.caption2
        color: root.tint
    }
}
