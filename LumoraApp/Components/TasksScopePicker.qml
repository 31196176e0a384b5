pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// A captioned menu picker over options that each carry an `id` and a `label` (such as a project's id
// and its readable path). It shows the label of the option whose id is `selection`, and nothing when no
// option has it; such a selection stays as it is (a vanished project, an archived area). Only a choice
// of the user is reported, through activated(optionId); the caller writes it back, so a binding of
// `selection` stays intact. The picker inside is named after this item's objectName with ".picker".
ColumnLayout {
    id: root

    property string title
    property string selection
    property var options: []

    // The position of the selected option, -1 when no option has the selection's id.
    readonly property int selectedIndex: {
        const options = root.options;
        for (let i = 0; i < options.length; ++i) {
            if (options[i].id === root.selection)
                return i;
        }
        return -1;
    }

    signal activated(string optionId)

    spacing: 5

    LMText {
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    LMPicker {
        id: picker
        objectName: root.objectName !== "" ? root.objectName + ".picker" : ""
        Layout.fillWidth: true
        Accessible.name: root.title
        model: root.options
        textRole: "label"
        currentIndex: root.selectedIndex
        displayText: root.selectedIndex >= 0 ? root.options[root.selectedIndex].label : ""

        // A choice moves the picker's own index; the selection alone says what is shown.
        onActivated: index => {
            picker.currentIndex = Qt.binding(() => root.selectedIndex);
            root.activated(root.options[index].id);
        }
    }
}
