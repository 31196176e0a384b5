import QtQuick
import QtQuick.Shapes
import Lumora.DesignSystem
import Lumora.Components

// A goal's progress ring: a pale full circle and over it the arc of `fraction` (0 to 1), from the top
// clockwise with round ends, and the figure in the middle.
Item {
    id: root

    property real fraction: 0
    property color ringColor: Theme.accent
    property string percentText
    readonly property real lineWidth: 6

    implicitWidth: 52
    implicitHeight: 52

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeWidth: root.lineWidth
            strokeColor: Theme.surfaceAlt
            fillColor: "transparent"

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.lineWidth) / 2
                radiusY: (root.height - root.lineWidth) / 2
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            strokeWidth: root.fraction > 0 ? root.lineWidth : 0
            strokeColor: root.fraction > 0 ? root.ringColor : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.lineWidth) / 2
                radiusY: (root.height - root.lineWidth) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(root.fraction, 1))
            }
        }
    }

    LMText {
        objectName: "goalPercent"
        anchors.centerIn: parent
        text: root.percentText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.text
    }
}
