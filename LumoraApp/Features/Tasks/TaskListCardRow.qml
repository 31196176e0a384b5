import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Tasks

// One row of a task list's flat model, drawn as its slice of a card: a group's header (area dot,
// title, "顺"/"并" chip, count) or a task's row. Rows that start or end a card draw its rounded edge,
// and the card's last row leaves the gap to the next card. A task row takes keyboard focus: Return
// opens it, Space toggles it, the menu key opens its context menu, as do a right click and a long
// press.
Item {
    id: root

    required property int index
    required property taskListRow row

    readonly property bool isTask: !root.row.isGroup
    readonly property bool cardTop: root.row.cardTop
    readonly property bool cardBottom: root.row.cardBottom
    readonly property int topPadding: root.cardTop ? 14 : 10
    readonly property int bottomPadding: root.cardBottom ? 14 : (root.row.divider ? 10 : 0)

    signal toggleRequested
    signal openRequested
    signal deleteRequested

    objectName: root.isTask ? "taskListRow" : "taskListGroup"
    implicitHeight: slice.height + (root.cardBottom ? 12 : 0)
    activeFocusOnTab: root.isTask

    Keys.onReturnPressed: root.openRequested()
    Keys.onEnterPressed: root.openRequested()
    Keys.onSpacePressed: {
        if (!root.row.content.unsynced)
            root.toggleRequested()
    }
    Keys.onMenuPressed: menu.popup(root, 14, slice.height)

    Item {
        id: slice
        width: parent.width
        height: root.topPadding + body.implicitHeight + root.bottomPadding
        clip: true

        // The card's surface reaches past the slice's clipped ends where the card goes on.
        Rectangle {
            y: root.cardTop ? 0 : -radius
            width: parent.width
            height: parent.height + (root.cardTop ? 0 : radius) + (root.cardBottom ? 0 : radius)
            radius: 14
            color: Theme.surface
            border.color: root.activeFocus ? Theme.accent : Theme.separator
            border.width: root.activeFocus ? 1.5 : 0.5
        }

        Item {
            id: body
            x: 14
            y: root.topPadding
            width: parent.width - 28
            implicitHeight: root.isTask ? taskRow.implicitHeight : header.implicitHeight

            RowLayout {
                id: header
                visible: !root.isTask
                width: parent.width
                spacing: 6

                Rectangle {
                    objectName: "groupAreaDot"
                    visible: root.row.areaColor !== ""
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: Theme.hex(root.row.areaColor)
                }

                LMText {
                    objectName: "groupTitle"
                    Layout.fillWidth: true
                    text: root.row.title
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.subheadline
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                LMTagChip {
                    objectName: "groupChip"
                    visible: root.row.chip !== ""
                    text: root.row.chip
                }

                LMText {
                    objectName: "groupCount"
                    text: root.row.count
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }
            }

            LMTaskRow {
                id: taskRow
                visible: root.isTask
                width: parent.width
                content: root.row.content
                projectName: root.row.projectName
                onToggleRequested: root.toggleRequested()
                onTapped: root.openRequested()
                onMenuRequested: menu.popup()
            }
        }

        LMDivider {
            objectName: "taskListDivider"
            visible: root.row.divider
            x: 14
            y: parent.height - height
            width: parent.width - 28
            opacity: 0.35
        }
    }

    TaskListRowMenu {
        id: menu
        onOpenRequested: root.openRequested()
        onDeleteRequested: root.deleteRequested()
    }
}
