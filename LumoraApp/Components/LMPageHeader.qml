import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// A page's title with an optional subtitle, and the caller's trailing content (its children) at the
// other end, aligned on the title's baseline. Long titles and subtitles wrap. The header ends with
// the room of the settings button that floats over the top trailing corner: wherever the header sits
// (a page's top, a column of a wide window, a page sliding in), none of its content lies under the
// button. Put at the top of a page, the header stays there and the page's content scrolls beneath it.
RowLayout {
    id: root

    property string title
    property string subtitle

    default property alias trailing: trailingSlot.data

    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBaseline
        baselineOffset: titleText.y + titleText.baselineOffset
        spacing: 2

        LMText {
            id: titleText
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.title2
            font.bold: true
            color: Theme.text
        }

        LMText {
            Layout.fillWidth: true
            visible: root.subtitle !== ""
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }
    }

    Item {
        id: trailingSlot
        Layout.alignment: Qt.AlignBaseline
        // Never squeezed: a long title wraps rather than run under the trailing content.
        Layout.minimumWidth: trailingSlot.implicitWidth
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        baselineOffset: trailingSlot.children.length > 0
                        ? trailingSlot.children[0].y + trailingSlot.children[0].baselineOffset : 0
    }

    // Its width only: the page's top margin keeps what scrolls below the header clear of the button.
    LMSettingsCorner {
        id: corner
        Layout.preferredWidth: corner.implicitWidth - root.spacing
        Layout.preferredHeight: 0
    }
}
