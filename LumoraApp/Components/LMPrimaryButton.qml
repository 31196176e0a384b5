import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The main action of a screen: white text across the full width on the accent colour, with an
// optional symbol in front of it; faded and inert while not enabled.
T.Button {
    id: root

    // A symbol name of LMSymbol, or "" for text alone.
    property string symbol

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 11
    bottomPadding: 11

    // Room the symbol takes in front of the text, which stays centred with it.
    readonly property real symbolRoom: root.symbol !== "" ? TextStyle.subheadline + 6 : 0

    contentItem: LMText {
        leftPadding: root.symbolRoom
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: TextStyle.subheadline
        font.weight: Font.DemiBold
        color: "white"
    }

    TextMetrics {
        id: measure
        text: root.text
        font.pixelSize: TextStyle.subheadline
        font.weight: Font.DemiBold
    }

    LMSymbol {
        objectName: "primaryButtonSymbol"
        // Just before where the centred (and perhaps elided) text starts.
        x: {
            const shown = Math.min(measure.advanceWidth, root.contentItem.width - root.symbolRoom)
            return root.contentItem.x + (root.contentItem.width + root.symbolRoom - shown) / 2 - root.symbolRoom
        }
        y: root.topPadding + (root.availableHeight - height) / 2
        visible: root.symbol !== ""
        symbol: root.symbol
        size: TextStyle.subheadline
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
