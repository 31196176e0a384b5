pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// What stands above a checklist's entry list: the status counts, one square per entry in its status
// colour (16 to a row) and the category tabs. A cell or a tab asks the list to scroll to its row or
// section. Rows of cells beyond maximumGridHeight (never less than three rows) scroll within it.
ColumnLayout {
    id: root

    required property ChecklistDetailViewModel viewModel
    property real maximumGridHeight: Infinity

    signal cellTapped(int entryId)
    signal tabTapped(string category)

    // 16 columns with 3 points between them.
    readonly property real cellSize: Math.max(10, (root.width - 32 - 45) / 16)

    objectName: "checklistHeatmap"
    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        spacing: 8

        RowLayout {
            spacing: 14

            CountPair {
                objectName: "checklistCount.checked"
                number: root.viewModel.checkedCount
                tint: Theme.income
                word: "已带"
            }

            CountPair {
                objectName: "checklistCount.pending"
                number: root.viewModel.pendingCount
                tint: Theme.textTertiary
                word: "待办"
            }

            CountPair {
                objectName: "checklistCount.na"
                number: root.viewModel.naCount
                tint: Theme.warning
                word: "不需要"
            }
        }

        LMText {
            objectName: "checklistHeatmapEmpty"
            visible: !root.viewModel.hasItems
            text: "还没有条目"
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        Flickable {
            id: gridScroller
            objectName: "checklistHeatmapScroller"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(grid.height, Math.max(root.maximumGridHeight, 3 * root.cellSize + 6))
            visible: root.viewModel.hasItems
            contentWidth: width
            contentHeight: grid.height
            interactive: gridScroller.contentHeight > gridScroller.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollIndicator.vertical: ScrollIndicator {}

            Grid {
                id: grid
                objectName: "checklistHeatmapGrid"
                columns: 16
                spacing: 3

                Repeater {
                    model: root.viewModel.cells

                    T.AbstractButton {
                        id: cell

                        required property int entryId
                        required property string colorRole

                        objectName: "checklistHeatmapCell"
                        width: root.cellSize
                        height: root.cellSize
                        background: Rectangle {
                            radius: 2
                            color: Theme[cell.colorRole]
                        }
                        onClicked: root.cellTapped(cell.entryId)

                        LMFocusRing {
                            radius: 5
                        }
                    }
                }
            }
        }
    }

    ListView {
        objectName: "checklistTabs"
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        visible: count > 0
        implicitHeight: 30
        orientation: ListView.Horizontal
        spacing: 8
        leftMargin: 16
        rightMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel.tabs

        delegate: T.AbstractButton {
            id: tab

            required property string category
            required property string color
            required property string count

            objectName: "checklistTab." + tab.category
            leftPadding: 9
            rightPadding: 9
            topPadding: 5
            bottomPadding: 5
            implicitWidth: tab.implicitContentWidth + 18
            implicitHeight: tab.implicitContentHeight + 10
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            background: Rectangle {
                radius: 8
                color: Theme.surface
            }
            contentItem: RowLayout {
                spacing: 5

                Rectangle {
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: Theme.hex(tab.color)
                }

                LMText {
                    text: tab.category
                    font.pixelSize: TextStyle.caption
                    color: Theme.text
                }

                LMText {
                    text: tab.count
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }
            }
            onClicked: root.tabTapped(tab.category)

            LMFocusRing {
                radius: 11
            }
        }
    }

    component CountPair: RowLayout {
        id: pair

        property string number
        property color tint
        property string word

        spacing: 4

        LMText {
            text: pair.number
            font.pixelSize: TextStyle.caption
            font.weight: Font.DemiBold
            color: pair.tint
        }

        LMText {
            text: pair.word
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }
}
