pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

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

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    ComboBox {
        id: picker
        objectName: root.objectName !== "" ? root.objectName + ".picker" : ""
        Layout.fillWidth: true
        Accessible.name: root.title
        model: root.options
        currentIndex: root.selectedIndex
        displayText: root.selectedIndex >= 0 ? root.options[root.selectedIndex].label : ""
        leftPadding: 8
        rightPadding: 8
        topPadding: 4
        bottomPadding: 4
        font.pixelSize: TextStyle.body
        indicator: null

        contentItem: RowLayout {
            spacing: 4

            Text {
                objectName: "pickerSelection"
                Layout.maximumWidth: picker.availableWidth - TextStyle.caption - 4
                text: picker.displayText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: picker.font
                color: Theme.accent
            }

            LMSymbol {
                symbol: "chevron.up.chevron.down"
                size: TextStyle.caption
                color: Theme.accent
            }

            Item {
                Layout.fillWidth: true
            }
        }

        background: Rectangle {
            radius: 9
            color: Theme.surfaceAlt
        }

        delegate: ItemDelegate {
            id: option
            required property var modelData
            required property int index
            objectName: "pickerOption"
            width: picker.width
            highlighted: picker.highlightedIndex === option.index
            contentItem: Text {
                text: option.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: picker.font
                color: Theme.text
            }
            background: Rectangle {
                color: option.highlighted ? Theme.surfaceAlt : Theme.surface
            }

            // Inside the row, which its list clips.
            LMFocusRing {
                anchors.margins: 2
            }
        }

        popup: Popup {
            y: picker.height + 2
            width: picker.width
            implicitHeight: Math.min(contentItem.implicitHeight, 320) + topPadding + bottomPadding
            padding: 1

            contentItem: ListView {
                clip: true
                implicitHeight: contentHeight
                model: picker.popup.visible ? picker.delegateModel : null
                currentIndex: picker.highlightedIndex
            }

            background: Rectangle {
                radius: 9
                color: Theme.surface
                border.color: Theme.separator
                border.width: 0.5
            }
        }

        // A choice moves the picker's own index; the selection alone says what is shown.
        onActivated: index => {
            picker.currentIndex = Qt.binding(() => root.selectedIndex);
            root.activated(root.options[index].id);
        }

        LMFocusRing {
            radius: 12
        }
    }
}
