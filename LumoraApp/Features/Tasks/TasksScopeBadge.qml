import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// A project's kind as one character ("顺" or "并") on a small round chip.
Rectangle {
    id: badge

    property string text

    implicitWidth: 17
    implicitHeight: 17
    radius: width / 2
    color: Theme.surfaceAlt

    LMText {
        anchors.centerIn: parent
        text: badge.text
        font.pixelSize: 9
        font.weight: Font.DemiBold
        color: Theme.textSecondary
    }
}
