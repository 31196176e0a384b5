import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// A caption and its value on a detail page; an empty value shows "-". A long value wraps beside the
// caption's fixed column.
RowLayout {
    id: root

    property string label
    property string value
    property color tint: Theme.text

    spacing: 0

    LMText {
        Layout.preferredWidth: 72
        Layout.maximumWidth: 72
        Layout.alignment: Qt.AlignTop
        text: root.label
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    LMText {
        objectName: "infoRowValue"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.value === "" ? "-" : root.value
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.subheadline
        color: root.tint
    }
}
