import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// The placeholder of an empty list: a large symbol, a title, an optional message and an optional
// button (its text given: "重试"), centred, with 32 points of room above and below.
Item {
    id: root

    property string symbol
    property string title
    property string message
    property string actionText

    signal actionClicked

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 64

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 32
        spacing: 8

        LMSymbol {
            Layout.alignment: Qt.AlignHCenter
            symbol: root.symbol
            size: 34
            color: Theme.textTertiary
        }

        LMText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            text: root.title
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.subheadline
            color: Theme.textSecondary
        }

        LMText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            visible: root.message !== ""
            text: root.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        LMPrimaryButton {
            objectName: "emptyStateAction"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.minimumWidth: 120
            leftPadding: 24
            rightPadding: 24
            visible: root.actionText !== ""
            text: root.actionText
            onClicked: root.actionClicked()
        }
    }
}
