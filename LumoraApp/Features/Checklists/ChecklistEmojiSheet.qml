pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// The emoji palette of an entry, six to a row, the entry's own emoji marked. A tap hands the emoji
// over and closes; "取消" closes without a choice.
LMSheet {
    id: sheet

    // [{emoji, highlighted}] in palette order.
    property var cells: []

    signal picked(string emoji)

    objectName: "checklistEmojiSheet"
    title: "选择 emoji"
    trailingText: "取消"
    onTrailingClicked: sheet.close()

    content: Component {
        Item {
            implicitHeight: grid.implicitHeight + 32

            GridLayout {
                id: grid

                anchors.fill: parent
                anchors.margins: 16
                columns: 6
                columnSpacing: 6
                rowSpacing: 6

                Repeater {
                    model: sheet.cells

                    T.AbstractButton {
                        id: cell

                        required property var modelData

                        objectName: "checklistEmoji." + cell.modelData.emoji
                        Layout.fillWidth: true
                        Layout.minimumWidth: 10
                        Layout.preferredWidth: 1
                        topPadding: 6
                        bottomPadding: 6
                        implicitHeight: cell.implicitContentHeight + 12
                        background: Rectangle {
                            radius: 8
                            color: cell.modelData.highlighted ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2) : Theme.surface
                        }
                        contentItem: LMText {
                            text: EmojiFont.shown(cell.modelData.emoji)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: EmojiFont.font(24)
                        }
                        onClicked: {
                            sheet.picked(cell.modelData.emoji)
                            sheet.close()
                        }

                        LMFocusRing {
                            radius: 11
                        }
                    }
                }
            }
        }
    }
}
