import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// A labelled figure on a card-like tile; a long value shrinks to 60 % before it is cut.
Rectangle {
    id: root

    property string label
    property string value
    property color tint: Theme.text
    property string caption

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.surface
    border.color: Theme.separator
    border.width: 0.5

    // Pinned to the top: a tile stretched to its row's height keeps its lines together and leaves the
    // extra room below them.
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 4

        LMText {
            objectName: "statLabel"
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        LMText {
            objectName: "statValue"
            Layout.fillWidth: true
            text: root.value
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: root.tint
        }

        LMText {
            objectName: "statCaption"
            Layout.fillWidth: true
            visible: root.caption !== ""
            text: root.caption
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }
}
