import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The main action of a screen: white text across the full width on the accent colour, faded and
// inert while not enabled.
T.Button {
    id: root

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 11
    bottomPadding: 11

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: TextStyle.subheadline
        font.weight: Font.DemiBold
        color: "white"
    }

    background: Rectangle {
        objectName: "primaryButtonFace"
        radius: 10
        color: root.enabled ? Theme.accent : Qt.rgba(Theme.textTertiary.r, Theme.textTertiary.g, Theme.textTertiary.b, 0.4)
    }

    LMFocusRing {
        radius: 13
    }
}
