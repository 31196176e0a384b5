import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// One titled section of a sheet's form: a caption (none when the title is empty) above a card holding
// the section's rows, and an optional note below it. The caption is named "formSectionTitle", the card
// "formSectionCard".
ColumnLayout {
    id: root

    property string title
    property string footer
    default property alias rows: card.content

    Layout.fillWidth: true
    Layout.leftMargin: 14
    Layout.rightMargin: 14
    spacing: 6

    LMText {
        objectName: "formSectionTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        visible: root.title !== ""
        text: root.title
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    LMCard {
        id: card
        objectName: "formSectionCard"
        Layout.fillWidth: true
    }

    LMText {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        visible: root.footer !== ""
        text: root.footer
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }
}
