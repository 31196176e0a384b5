import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A switch without a visible label, in the accent colour while on.
T.Switch {
    id: toggle

    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding

    indicator: Rectangle {
        x: toggle.leftPadding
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

    LMFocusRing {}
}
