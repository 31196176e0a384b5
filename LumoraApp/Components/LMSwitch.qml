import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A switch that turns one setting on or off, tinted accent while on. With a text it is a form row: the
// text at the leading edge, the switch at the trailing edge (or, with `indicatorLeading`, the switch
// first as in a list of flags); without one it is just the switch.
T.Switch {
    id: toggle

    property bool indicatorLeading: false
    property int textSize: TextStyle.subheadline
    // A hairline round the knob, so that it stands out from a light track.
    property bool knobOutlined: false

    implicitWidth: toggle.text === ""
        ? implicitIndicatorWidth + leftPadding + rightPadding
        : implicitContentWidth + implicitIndicatorWidth + spacing + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding
    spacing: 8
    Accessible.name: toggle.text

    indicator: Rectangle {
        x: toggle.indicatorLeading ? toggle.leftPadding : toggle.width - width - toggle.rightPadding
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
            border.width: toggle.knobOutlined ? 0.5 : 0
            border.color: Theme.separator
        }
    }

    contentItem: Text {
        leftPadding: toggle.indicatorLeading ? toggle.indicator.width + toggle.spacing : 0
        rightPadding: toggle.indicatorLeading ? 0 : toggle.indicator.width + toggle.spacing
        text: toggle.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: toggle.textSize
        color: Theme.text
    }

    LMFocusRing {}
}
