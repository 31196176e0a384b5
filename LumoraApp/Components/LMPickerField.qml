pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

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

    Text {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    ComboBox {
        id: picker
        objectName: root.objectName !== "" ? root.objectName + ".picker" : ""
        Layout.fillWidth: true
        Accessible.name: root.label
        model: root.options
        displayText: root.selection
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
            required property string modelData
            required property int index
            objectName: "pickerOption"
            width: picker.width
            highlighted: picker.highlightedIndex === option.index
            contentItem: Text {
                text: option.modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: picker.font
                color: Theme.text
            }
            background: Rectangle {
                color: option.highlighted ? Theme.surfaceAlt : Theme.surface
            }

            LMFocusRing {
                anchors.margins: 2
            }
        }

        popup: Popup {
            y: picker.height + 2
            width: picker.width
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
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

        onActivated: index => root.picked(root.options[index])

        LMFocusRing {
            radius: 12
        }
    }
}
