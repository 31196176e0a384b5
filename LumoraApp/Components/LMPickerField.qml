pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// A labelled menu picker over a list of texts. It shows `selection` and reports a choice through
// picked(option); the caller writes the choice back, so a binding of `selection` stays intact. The
// picker inside is named after this item's objectName with ".picker" appended.
ColumnLayout {
    id: root

    property string label
    property string selection
    property var options: []

    signal picked(string option)

    spacing: 5

    LMText {
        Layout.fillWidth: true
        text: root.label
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    LMPicker {
        id: picker
        objectName: root.objectName !== "" ? root.objectName + ".picker" : ""
        Layout.fillWidth: true
        Accessible.name: root.label
        model: root.options
        currentIndex: root.options.indexOf(root.selection)
        displayText: root.selection

        onActivated: index => {
            picker.currentIndex = Qt.binding(() => root.options.indexOf(root.selection));
            root.picked(root.options[index]);
        }
    }
}
