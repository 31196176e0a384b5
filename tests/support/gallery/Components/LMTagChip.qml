import QtQuick
import Lumora.DesignSystem
import Lumora.Components

Rectangle {
    color: Theme.background
    implicitHeight: page.implicitHeight + 32

    Flow {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        LMTagChip {
            text: "工作"
        }

        LMTagChip {
            text: "家里 🏠"
        }

        LMTagChip {
            text: "重要且紧急"
            tint: QuadrantStyle.color("Q1")
        }

        LMTagChip {
            text: "accent"
            tint: Theme.accent
        }

        LMTagChip {
            text: "Area 2"
            tint: AreaPalette.color(1)
        }
    }
}
