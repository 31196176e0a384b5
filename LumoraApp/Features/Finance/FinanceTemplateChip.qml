import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// One template of the "速记" strip: a tap fills the form (tapped()); a long press or a right click
// opens the menu whose one item books it at once (used()).
T.AbstractButton {
    id: root

    property var content

    signal tapped
    signal used

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    Accessible.name: root.content.name

    function openMenu() {
        menu.popup(root, 0, root.height + 4);
    }

    contentItem: RowLayout {
        spacing: 5

        LMText {
            text: EmojiFont.shown(root.content.icon)
            font: EmojiFont.font(13)
            color: Theme.textSecondary
        }

        LMText {
            Layout.maximumWidth: 140
            text: root.content.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: TextStyle.caption
            font.weight: Font.Medium
            color: Theme.textSecondary
        }

        LMText {
            text: root.content.amountText
            font.pixelSize: TextStyle.caption2
            font.weight: Font.DemiBold
            color: root.content.isIncome ? Theme.income : Theme.expense
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.surface
        border.width: 0.5
        border.color: Theme.separator
    }

    onClicked: root.tapped()
    onPressAndHold: root.openMenu()

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.openMenu()
    }

    LMMenu {
        id: menu
        objectName: "templateChipMenu"

        LMMenuItem {
            objectName: "templateChipUse"
            text: "直接记一笔（用模板）"
            symbol: "bolt.fill"
            onTriggered: root.used()
        }
    }

    LMFocusRing {
        radius: 12
    }
}
