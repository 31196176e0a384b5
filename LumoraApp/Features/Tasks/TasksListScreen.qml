pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The tasks of one smart list, project or area, under a page header: an empty state, the
// importance/urgency matrix, the inbox's card or one card per project. Rows are made as they scroll
// into view, and stay the same rows across writes. The screen asks for what is not its own: quick
// entry, search, and the task to open (a TasksRoute); deleting goes through a confirmation.
Rectangle {
    id: root

    required property AppState appState
    required property taskListMode mode

    // What the screen shows and its confirmation, for pages that show it in a given state.
    readonly property alias viewModel: viewModel
    readonly property alias deleteDialog: deleteDialog

    signal quickEntryRequested
    signal searchRequested
    signal routeRequested(var route)

    objectName: "tasksListScreen"
    color: Theme.background

    TaskListViewModel {
        id: viewModel
        appState: root.appState
        mode: root.mode
        onRouteRequested: route => root.routeRequested(route)
        onPendingDeleteChanged: {
            if (viewModel.hasPendingDelete)
                deleteDialog.open()
        }
    }

    // The page's bar: the back button of the tab's stack sits at its leading end.
    RowLayout {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 10
        spacing: 0

        Item {
            Layout.fillWidth: true
        }

        TasksToolbarItems {
            onQuickEntry: root.quickEntryRequested()
            onSearch: root.searchRequested()
        }

        LMSettingsCorner {}
    }

    ListView {
        id: list
        objectName: "taskList"
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The column every screen keeps, centred on a wide window.
        width: Math.min(parent.width, Metrics.contentMaxWidth) - 28
        bottomMargin: 12
        clip: true
        model: viewModel.rows
        boundsBehavior: Flickable.StopAtBounds
        // Once the header has settled: a list emptied by a write changes the header's texts and the
        // rows in one turn, and following each at once would loop.
        Binding on topMargin {
            value: pageTop.implicitHeight + (list.count > 0 ? 14 : 0)
            delayed: true
        }

        delegate: TaskListCardRow {
            id: row
            width: list.width
            onToggleRequested: viewModel.toggle(row.index)
            onOpenRequested: viewModel.open(row.index)
            onDeleteRequested: viewModel.requestDelete(row.index)
        }

        // In place of the view's header, which cannot be made from a bound component in this Qt:
        // it sits in the room of the top margin, above where the first row starts.
        ColumnLayout {
            id: pageTop
            parent: list.contentItem
            y: list.originY - list.topMargin
            width: list.width
            spacing: 14

            LMPageHeader {
                objectName: "tasksListHeader"
                Layout.fillWidth: true
                Layout.topMargin: 4
                title: viewModel.title
                subtitle: viewModel.subtitle
            }

            LMEmptyState {
                objectName: "tasksListEmpty"
                Layout.fillWidth: true
                visible: viewModel.layout === TaskListViewModel.EmptyLayout
                symbol: viewModel.emptySymbol
                title: "这里没有任务"
                message: viewModel.emptyMessage
            }

            TasksQuadrantMatrix {
                objectName: "tasksMatrix"
                Layout.fillWidth: true
                visible: viewModel.layout === TaskListViewModel.MatrixLayout
                matrix: viewModel.matrix
            }
        }

        ScrollBar.vertical: ScrollBar {}
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "taskDeleteDialog"
        title: "删除这个任务？"
        message: viewModel.pendingDeleteTitle
        onConfirmed: viewModel.confirmDelete()
        onCancelled: viewModel.cancelDelete()
    }
}
