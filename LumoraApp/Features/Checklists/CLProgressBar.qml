import QtQuick
import Lumora.DesignSystem
import Lumora.Checklists

// The thin progress bar of a checklist card: a capsule track with the accent fill of the progress,
// clamped to the track for drawing and never shorter than a 2 pt stub.
Item {
    id: root

    property int progress

    implicitHeight: 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surfaceAlt
    }

    Rectangle {
        objectName: "progressFill"
        width: CLProgressFill.width(root.progress, root.width)
        height: parent.height
        radius: height / 2
        color: Theme.accent
    }
}
