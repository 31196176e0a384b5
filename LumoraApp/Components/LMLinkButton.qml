import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A small text button that reads as a link: accent text (or `tint`), optionally bold.
T.AbstractButton {
    id: link

    property int pixelSize: TextStyle.caption
    property color tint: Theme.accent
    property bool bold: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 2
    Accessible.name: link.text

    contentItem: Text {
        text: link.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: link.pixelSize
        font.weight: link.bold ? Font.DemiBold : Font.Normal
        color: link.tint
    }

    LMFocusRing {}
}
