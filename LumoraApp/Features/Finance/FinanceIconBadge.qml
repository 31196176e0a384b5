import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// A round badge with an icon (an emoji or a short text) on a pale circle of its colour. Build the
// content with FinanceContents.badge(icon, color), or take a row's.
Item {
    id: root

    property financeBadgeContent content: FinanceContents.badge(undefined, undefined)
    property real size: 34

    implicitWidth: root.size
    implicitHeight: root.size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(root.content.color.r, root.content.color.g, root.content.color.b, 0.16)
    }

    LMText {
        anchors.centerIn: parent
        width: root.size
        horizontalAlignment: Text.AlignHCenter
        text: EmojiFont.shown(root.content.icon)
        elide: Text.ElideRight
        font: EmojiFont.font(Math.round(root.size * 0.46))
        color: root.content.color
    }
}
