import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A form row that turns one setting on or off: its text at the leading edge, the switch at the
// trailing edge, tinted accent while on.
T.Switch {
    id: toggle

    implicitWidth: implicitContentWidth + implicitIndicatorWidth + spacing + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
    spacing: 8
    Accessible.name: toggle.text

    indicator: Rectangle {
        x: toggle.width - width - toggle.rightPadding
        y: (toggle.height - height) / 2
        implicitWidth: 46
        implicitHeight: 28
        radius: 14
        color: toggle.checked ? Theme.accent : Theme.surfaceAlt
        border.width: toggle.checked ? 0 : 0.5
        border.color: Theme.separator

        Rectangle {
            x: toggle.checked ? parent.width - width - 2 : 2
            y: 2
            width: 24
            height: 24
            radius: 12
            color: "white"
        }
    }

    contentItem: Text {
        rightPadding: toggle.indicator.width + toggle.spacing
        text: toggle.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: TextStyle.subheadline
        color: Theme.text
    }

    LMFocusRing {}
}
