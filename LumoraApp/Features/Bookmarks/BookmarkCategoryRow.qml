pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// A category of the manager: name and bookmark count. A tap renames, the swipe offers "删除" (which
// only asks, also on a full swipe) and "重命名"; while sorting, the handle drags the row and reports
// where it was dropped.
LMSwipeRow {
    id: row

    required property int index
    required property var categoryId
    required property string name
    required property var count
    required property BookmarkCategoryManagerViewModel model
    // The rows' column, in which a drag's position picks its target, and how many rows it holds.
    required property Item rowsColumn
    required property int rowTotal

    signal dropped(int from, int to)

    objectName: "categoryRow"
    padding: 0
    topPadding: 12
    bottomPadding: 12
    leftPadding: 14
    rightPadding: 14

    background: Rectangle {
        color: row.down ? Theme.surfaceAlt : Theme.surface

        LMDivider {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 14
        }
    }

    contentItem: RowLayout {
        spacing: 10

        LMText {
            objectName: "categoryName"
            Layout.fillWidth: true
            text: row.name
            elide: Text.ElideRight
            font.pixelSize: TextStyle.body
            color: Theme.text
        }

        LMText {
            objectName: "categoryCount"
            text: String(row.count)
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        LMSymbol {
            objectName: "categoryDragHandle"
            visible: row.model.sorting
            symbol: "arrow.up.arrow.down"
            size: TextStyle.body
            color: Theme.textTertiary

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                preventStealing: true
                cursorShape: Qt.SizeVerCursor
                onReleased: mouse => {
                    const point = mapToItem(row.rowsColumn, mouse.x, mouse.y)
                    const to = Math.max(0, Math.min(row.rowTotal - 1, Math.floor(point.y / row.height)))
                    if (to !== row.index)
                        row.dropped(row.index, to)
                }
            }
        }
    }

    actions: [
        {
            text: "删除",
            symbol: "trash",
            destructive: true
        },
        {
            text: "重命名",
            symbol: "pencil",
            destructive: false
        }
    ]
    fullSwipeRunsFirst: true
    onActionTriggered: index => {
        if (index === 0)
            row.model.askDelete(row.categoryId)
        else
            row.model.startRename(row.categoryId)
    }

    onClicked: row.model.startRename(row.categoryId)
}
