import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A section's chip in the ledger header: accent-filled while selected, outlined otherwise. With
// `animated` the change of selection fades over 0.15 s.
T.AbstractButton {
    id: root

    property string title
    property string symbol
    property bool isSelected: false
    property bool animated: true

    readonly property color tint: root.isSelected ? "white" : Theme.textSecondary

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7
    Accessible.name: root.title

    contentItem: RowLayout {
        spacing: 4

        LMSymbol {
            symbol: root.symbol
            size: TextStyle.caption2
            color: root.tint
        }

        LMText {
            text: root.title
            font.pixelSize: TextStyle.subheadline
            color: root.tint
        }
    }

    background: Rectangle {
        radius: height / 2
        color: root.isSelected ? Theme.accent : Theme.surface
        border.width: root.isSelected ? 0 : 0.5
        border.color: Theme.separator

        Behavior on color {
            enabled: root.animated
            ColorAnimation {
                duration: 150
                easing.type: Easing.InOutQuad
            }
        }
    }

    LMFocusRing {}
}
