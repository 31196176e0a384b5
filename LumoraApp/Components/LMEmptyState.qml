import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// The placeholder of an empty list: a large symbol, a title and an optional message, centred, with
// 32 points of room above and below.
Item {
    id: root

    property string symbol
    property string title
    property string message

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

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.subheadline
            color: Theme.textSecondary
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }
    }
}
