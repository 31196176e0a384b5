import QtQuick
import Lumora.DesignSystem

// A small tinted label, such as a task's tag. Its text is the tint, made darker or lighter where the
// tint alone would not read on the chip (a pale tint on a light card, a deep one on a dark card).
Rectangle {
    id: root

    property string text
    property color tint: Theme.textSecondary
    // The theme colour the chip lies on, which its text is made to read against.
    property color backdrop: Theme.surface

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 5
    color: Theme.chipFill(root.tint)

    LMText {
        id: label
        objectName: "tagChipText"
        x: 6
        y: 2
        text: root.text
        font.pixelSize: TextStyle.caption2
        color: Theme.chipText(root.tint, root.backdrop)
    }
}
