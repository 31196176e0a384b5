import QtQuick
import Lumora.DesignSystem
import Lumora.Finance

// A capsule track with a bar of the content's share, tinted by its level. Build the content with
// FinanceContents.bar(percent, level).
Item {
    id: root

    property financeBarContent content: FinanceContents.bar(0)
    property real barHeight: 6

    implicitHeight: root.barHeight

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.surfaceAlt
    }

    Rectangle {
        objectName: "progressFill"
        width: parent.width * root.content.fraction
        height: parent.height
        radius: height / 2
        visible: width > 0
        color: root.content.tintRole === "warning" ? Theme.warning
                                                   : root.content.tintRole === "expense" ? Theme.expense : Theme.accent
    }
}
