pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The home of the tasks tab: the eight smart lists with their counts, the active areas as groups of
// their projects, and the management actions. A row asks for its place through routeRequested(); the
// tab root goes there. Children (the tab's toolbar buttons) sit at the trailing end of the title.
Rectangle {
    id: root

    required property AppState appState
    default property alias toolbar: header.trailing

    // The screen's rules and its sheets, for the pages and tests that drive it.
    readonly property TasksSidebarViewModel viewModel: sidebarModel
    readonly property alias editSheet: editSheet
    readonly property alias manageSheet: manageSheet
    readonly property alias deleteDialog: deleteDialog

    // A TasksRoute.
    signal routeRequested(var route)

    objectName: "tasksSidebar"
    color: Theme.background

    TasksSidebarViewModel {
        id: sidebarModel
        appState: root.appState
        onRouteRequested: route => root.routeRequested(route)
    }

    TasksScopeEditSheet {
        id: editSheet
        model: sidebarModel.editSheet
        onDismissed: sidebarModel.closeSheet()
    }

    TasksScopeManageSheet {
        id: manageSheet
        appState: root.appState
        showing: sidebarModel.showingManage
        onDismissed: sidebarModel.closeSheet()
    }

    TasksScopeDeleteDialog {
        id: deleteDialog
        confirmation: sidebarModel.deletion
    }

    component Separator: LMDivider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 48
    }

    // A row that goes somewhere (with a count and a chevron at its end) or does something: a symbol in
    // the accent colour and a text.
    component LinkRow: T.AbstractButton {
        id: link

        property string glyph
        property color tint: Theme.text
        property bool isLink: false
        property int detail: 0

        Layout.fillWidth: true
        implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 16
        rightPadding: 16
        topPadding: 11
        bottomPadding: 11

        contentItem: RowLayout {
            spacing: 10

            LMSymbol {
                Layout.preferredWidth: 22
                symbol: link.glyph
                size: 14
                color: Theme.accent
            }

            LMText {
                objectName: "linkText"
                Layout.fillWidth: true
                text: link.text
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                color: link.tint
            }

            Count {
                Layout.leftMargin: 4
                visible: link.isLink
                text: link.detail
            }

            Chevron {
                visible: link.isLink
            }
        }

        background: Rectangle {
            color: link.pressed ? Theme.surfaceAlt : Theme.surface
        }

        // Inside the row, which its list clips.
        LMFocusRing {
            anchors.margins: 2
        }
    }

    component Count: LMText {
        objectName: "rowCount"
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    component Chevron: LMSymbol {
        symbol: "chevron.right"
        size: TextStyle.caption
        color: Theme.textTertiary
    }

    LMPageHeader {
        id: header
        objectName: "sidebarHeader"
        anchors.top: parent.top
        anchors.topMargin: 12
        x: (root.width - width) / 2
        width: Math.min(root.width, Metrics.contentMaxWidth) - 32
        title: "任务"
    }

    // Below the header, which stays: the lists scroll beneath it.
    Flickable {
        id: scroller
        objectName: "sidebarScroller"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 10
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column
            x: (scroller.width - width) / 2
            y: 12
            width: Math.min(scroller.width, Metrics.contentMaxWidth) - 32
            spacing: 22

            TasksScopeSection {
                Layout.fillWidth: true
                title: "视图"

                Repeater {
                    model: sidebarModel.viewRows

                    LinkRow {
                        id: viewRow

                        required property int index
                        required property string title
                        required property string symbol
                        required property int count

                        objectName: "sidebarViewRow"
                        text: viewRow.title
                        glyph: viewRow.symbol
                        isLink: true
                        detail: viewRow.count
                        onClicked: sidebarModel.openView(viewRow.index)

                        Separator {
                            visible: viewRow.index < 7
                        }
                    }
                }
            }

            TasksScopeSection {
                Layout.fillWidth: true
                title: "Area"
                emptyText: sidebarModel.hasAreas ? "" : "暂无 Area"

                Repeater {
                    id: areaRepeater
                    model: sidebarModel.areaRows

                    TasksScopeRow {
                        id: areaRow

                        required property int index
                        required property string rowType
                        required property string name
                        required property string color
                        required property string badge
                        required property int count
                        required property bool expanded

                        readonly property bool isArea: areaRow.rowType === "area"
                        readonly property bool isProject: areaRow.rowType === "project"

                        objectName: areaRow.isArea ? "sidebarAreaRow" : areaRow.isProject ? "sidebarProjectRow" : "sidebarAllTasksRow"
                        Layout.fillWidth: true
                        leftPadding: areaRow.isArea ? 16 : 44
                        swipe.enabled: areaRow.rowType !== "allTasks"
                        hasContextMenu: areaRow.isProject
                        onClicked: {
                            if (areaRow.isArea)
                                sidebarModel.toggleArea(areaRow.index)
                            else
                                sidebarModel.openRow(areaRow.index)
                        }
                        onEdit: sidebarModel.editRow(areaRow.index)
                        onRemove: sidebarModel.deleteRow(areaRow.index)

                        contentItem: RowLayout {
                            spacing: 8

                            LMSymbol {
                                visible: areaRow.isArea
                                symbol: areaRow.expanded ? "chevron.down" : "chevron.right"
                                size: TextStyle.caption
                                color: Theme.accent
                            }

                            Rectangle {
                                visible: areaRow.isArea
                                implicitWidth: 9
                                implicitHeight: 9
                                radius: 4.5
                                color: Theme.hex(areaRow.color)
                            }

                            LMSymbol {
                                visible: areaRow.rowType === "allTasks"
                                symbol: "tray.full"
                                size: TextStyle.subheadline
                                color: Theme.accent
                            }

                            TasksScopeBadge {
                                visible: areaRow.isProject
                                text: areaRow.badge
                            }

                            LMText {
                                objectName: "rowName"
                                Layout.fillWidth: true
                                text: areaRow.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: areaRow.rowType === "allTasks" ? TextStyle.subheadline : TextStyle.body
                                color: Theme.text
                            }

                            Count {
                                Layout.leftMargin: 4
                                visible: areaRow.rowType !== "allTasks"
                                text: areaRow.count
                            }

                            Chevron {
                                visible: !areaRow.isArea
                            }
                        }

                        Separator {
                            visible: areaRow.index < areaRepeater.count - 1
                        }
                    }
                }
            }

            TasksScopeSection {
                Layout.fillWidth: true
                title: "管理"

                LinkRow {
                    objectName: "sidebarNewArea"
                    text: "新建 Area"
                    glyph: "square.stack.3d.up"
                    tint: Theme.accent
                    onClicked: sidebarModel.newArea()

                    Separator {}
                }

                LinkRow {
                    objectName: "sidebarNewProject"
                    text: "新建项目"
                    glyph: "folder.badge.plus"
                    tint: Theme.accent
                    onClicked: sidebarModel.newProject()

                    Separator {}
                }

                LinkRow {
                    objectName: "sidebarManage"
                    text: "管理区域与项目"
                    glyph: "slider.horizontal.3"
                    tint: Theme.accent
                    onClicked: sidebarModel.manage()
                }
            }
        }
    }
}
