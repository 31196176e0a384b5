import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A plain text button of a ledger card, in caption size and semibold.
T.AbstractButton {
    id: root

    property string title
    property color tint: Theme.textSecondary

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 4
    bottomPadding: 4
    Accessible.name: root.title

    contentItem: LMText {
        text: root.title
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        color: root.tint
        opacity: root.enabled ? 1 : 0.5
    }

    LMFocusRing {}
}
