import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// A titled group of rows on a rounded surface, as the sidebar and the management sheet list areas
// and projects. With `emptyText` set the group shows that text instead of rows.
ColumnLayout {
    id: section

    property string title
    property string emptyText
    default property alias rows: box.data

    spacing: 6

    LMText {
        Layout.leftMargin: 16
        visible: section.title !== ""
        text: section.title
        font.pixelSize: TextStyle.footnote
        color: Theme.textSecondary
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: section.emptyText !== "" ? empty.implicitHeight + 24 : box.implicitHeight
        radius: 10
        color: Theme.surface
        clip: true

        LMText {
            id: empty
            objectName: "sectionEmptyText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: section.emptyText !== ""
            text: section.emptyText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        ColumnLayout {
            id: box
            anchors.left: parent.left
            anchors.right: parent.right
            visible: section.emptyText === ""
            spacing: 0
        }
    }
}
