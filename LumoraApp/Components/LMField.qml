import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem

// A labelled single-line text field. Read `text` and react to textEdited() or accepted(); focusInput()
// puts the cursor in it. The field inside is named after this item's objectName with ".input" appended.
ColumnLayout {
    id: root

    property string label
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property int inputMethodHints: Qt.ImhNone
    // What may be typed, as the phone's number and decimal pads allow; none takes any text.
    property alias validator: input.validator

    signal textEdited
    signal accepted

    function focusInput() {
        input.forceActiveFocus()
    }

    spacing: 5

    LMText {
        Layout.fillWidth: true
        text: root.label
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    TextField {
        id: input
        objectName: root.objectName !== "" ? root.objectName + ".input" : ""
        Layout.fillWidth: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 9
        bottomPadding: 9
        font.pixelSize: TextStyle.body
        color: Theme.text
        placeholderTextColor: Theme.textTertiary
        selectionColor: Theme.accent
        selectedTextColor: "white"
        inputMethodHints: Qt.ImhNoAutoUppercase | root.inputMethodHints
        background: Rectangle {
            radius: 9
            color: Theme.surfaceAlt
        }
        onTextEdited: root.textEdited()
        onAccepted: root.accepted()
    }
}
