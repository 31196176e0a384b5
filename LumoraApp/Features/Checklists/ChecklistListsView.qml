pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Checklists

// The "我的清单" screen: header with the count and two buttons, the notice, then a spinner until the
// first load ends, the failure with a retry, the two-column grid of cards or the empty state. It loads
// each time it comes into view (the tab or the segment chosen, a list popped off above it), on a pull
// past the top of the grid and on F5 / Ctrl+R.
Item {
    id: root

    // The state it loads from; the gallery hands a filled view-model instead.
    property AppState appState
    // Where an opened list and the library go; none in the gallery.
    property ChecklistsRootViewModel navigator
    property ChecklistListsViewModel viewModel: ChecklistListsViewModel {
        appState: root.appState
    }
    // The sheet, for the pages and tests that look at it.
    readonly property alias editSheet: editSheet

    objectName: "checklistListsView"

    onVisibleChanged: {
        if (root.visible)
            root.viewModel.startLoad()
    }
    Component.onCompleted: {
        if (root.visible)
            root.viewModel.startLoad()
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: root.viewModel.startLoad()
    }

    Connections {
        target: root.viewModel

        function onSheetsChanged() {
            if ((root.viewModel.showCreate || root.viewModel.showEdit) && !editSheet.opened)
                editSheet.open()
            if (root.viewModel.showDelete && !deleteDialog.opened)
                deleteDialog.open()
        }

        function onOpenList(listId: int) {
            if (root.navigator)
                root.navigator.openList(listId)
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        spacing: 0

        LMPageHeader {
            objectName: "checklistListsHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 6
            title: "我的清单"
            subtitle: root.viewModel.subtitle

            RowLayout {
                spacing: 14

                LMHeaderButton {
                    objectName: "checklistListsHeader.templates"
                    symbol: "rectangle.stack"
                    Accessible.name: "模板库"
                    onClicked: {
                        if (root.navigator)
                            root.navigator.openTemplates()
                    }
                }

                LMHeaderButton {
                    objectName: "checklistListsHeader.add"
                    symbol: "plus"
                    Accessible.name: "新建清单"
                    onClicked: root.viewModel.create()
                }
            }
        }

        NoticeBanner {
            objectName: "checklistListsNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.viewModel.notice.shown
            text: root.viewModel.notice.text
            isError: root.viewModel.notice.isError
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LMLoadPlaceholder {
                anchors.centerIn: parent
                width: parent.width - 32
                namePrefix: "checklistLists"
                loadState: root.viewModel.loadState
                failure: root.viewModel.loadFailure
                emptySymbol: "list.bullet.clipboard"
                emptyTitle: "还没有清单实例"
                emptyMessage: "从模板库挑一个，或者直接新建空白清单"
                onRetryClicked: root.viewModel.startLoad()
            }

            Flickable {
                id: scroller
                objectName: "checklistListsGrid"
                anchors.fill: parent
                visible: root.viewModel.loadState === LoadState.Shown
                clip: true
                contentWidth: width
                contentHeight: grid.implicitHeight + 16
                boundsBehavior: Flickable.DragOverBounds

                readonly property bool pulledToRefresh: scroller.verticalOvershoot < -64

                onDragEnded: {
                    if (scroller.pulledToRefresh)
                        root.viewModel.startLoad()
                }

                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AlwaysOn
                    visible: scroller.contentHeight > scroller.height
                }

                GridLayout {
                    id: grid
                    x: 16
                    width: scroller.width - 32
                    columns: 2
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: root.viewModel.cards

                        ChecklistCardView {
                            id: cardView

                            Layout.fillWidth: true
                            Layout.preferredWidth: (grid.width - grid.columnSpacing) / 2
                            Layout.alignment: Qt.AlignTop
                            onClicked: {
                                if (root.navigator)
                                    root.navigator.openList(cardView.listId)
                            }
                            onEditRequested: root.viewModel.editList(cardView.listId)
                            onDeleteRequested: root.viewModel.askDelete(cardView.listId)
                        }
                    }
                }

                LMSymbol {
                    objectName: "checklistListsPullIndicator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -scroller.contentY - height - 8
                    visible: scroller.verticalOvershoot < -8
                    symbol: "arrow.clockwise"
                    size: TextStyle.body
                    color: scroller.pulledToRefresh ? Theme.accent : Theme.textTertiary
                }
            }
        }
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "checklistDeleteDialog"
        title: "删除清单？"
        message: root.viewModel.deleteMessage
        confirmText: "删除"
        onConfirmed: root.viewModel.confirmDelete()
        onCancelled: root.viewModel.showDelete = false
    }

    ChecklistEditSheet {
        id: editSheet
        model: root.viewModel.editSheet
        onClosed: {
            root.viewModel.showCreate = false
            root.viewModel.showEdit = false
        }
    }

}
