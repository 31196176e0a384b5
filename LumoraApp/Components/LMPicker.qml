pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

// The app's value picker: the chosen text in the accent colour on a rounded field, and a list of the
// options below it. The list opens showing the current option and scrolls by wheel and by drag to
// every option, however long it is; the hovered or keyed-to option is highlighted without moving the
// list. The caller sets the model (texts, or objects with `textRole` naming their text), currentIndex
// and displayText. The options are named "pickerOption", the shown text "pickerSelection".
ComboBox {
    id: picker

    // The list's height at most; a longer list scrolls.
    property real listHeight: 320

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    font.pixelSize: TextStyle.body
    indicator: null

    contentItem: RowLayout {
        spacing: 4

        LMText {
            objectName: "pickerSelection"
            Layout.maximumWidth: picker.availableWidth - TextStyle.caption - 4
            text: picker.displayText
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
        required property int index
        objectName: "pickerOption"
        width: ListView.view ? ListView.view.width : picker.width
        highlighted: picker.highlightedIndex === option.index
        contentItem: LMText {
            text: picker.textAt(option.index)
            elide: Text.ElideRight
            font: picker.font
            color: option.index === picker.currentIndex ? Theme.accent : Theme.text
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
        implicitHeight: Math.min(picker.popup.contentItem.implicitHeight, picker.listHeight) + topPadding + bottomPadding
        padding: 1

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: picker.popup.visible ? picker.delegateModel : null
            boundsBehavior: Flickable.StopAtBounds
            // Not bound to the highlighted option: following the hover, the list would fight the wheel.
            highlightFollowsCurrentItem: false

            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
        }

        background: Rectangle {
            radius: 9
            color: Theme.surface
            border.color: Theme.separator
            border.width: 0.5
        }

        onOpened: picker.showInList(Math.max(0, picker.currentIndex), ListView.Center)

        // Over a sheet, the wheel reaches the list only through the relay.
        PopupWheelRelay {
            target: picker.popup.contentItem
        }
    }

    LMFocusRing {
        radius: 12
    }

    function showInList(index: int, mode: int) {
        (picker.popup.contentItem as ListView).positionViewAtIndex(index, mode)
    }

    // Keys move the highlight; the list shows where it went.
    onHighlightedIndexChanged: {
        if (picker.popup.opened && picker.highlightedIndex >= 0)
            picker.showInList(picker.highlightedIndex, ListView.Contain)
    }
}
