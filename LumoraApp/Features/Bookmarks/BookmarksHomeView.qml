pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Bookmarks

// The bookmark home screen: header with the counts and four buttons, the notice, the search bar, then
// a spinner until the first load ends, the failure with a retry, the empty state or the list. It loads
// each time it comes into view, on a pull past the top of the list and on F5 / Ctrl+R.
Item {
    id: root

    // The state it loads from; the gallery hands a filled view-model instead.
    property AppState appState
    property BookmarksHomeViewModel viewModel: BookmarksHomeViewModel {
        appState: root.appState
    }
    // The screen's sheets and batch actions, beside its view-model.
    readonly property BookmarkHomeActions actions: BookmarkHomeActions {
        home: root.viewModel
    }
    // The sheets, for the pages and tests that look at them.
    readonly property alias editSheet: editSheet
    readonly property alias categorySheet: categorySheet
    readonly property alias batchMoveSheet: batchMoveSheet
    readonly property alias exportSheet: exportSheet
    readonly property alias importSheet: importSheet

    objectName: "bookmarksHomeView"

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
            if (root.viewModel.showDeleteBookmark && !deleteDialog.opened)
                deleteDialog.open()
            if (root.viewModel.showEdit && !editSheet.opened) {
                root.actions.presentEdit()
                editSheet.open()
            }
            if (root.viewModel.showCategories && !categorySheet.opened) {
                root.actions.presentCategories()
                categorySheet.open()
            }
            if (root.viewModel.showBatchMove && !batchMoveSheet.opened) {
                root.actions.presentBatchMove()
                batchMoveSheet.open()
            }
            if (root.viewModel.showImport && !importSheet.opened) {
                root.actions.presentImport()
                importSheet.open()
            }
            if (root.viewModel.showExportMenu && !exportMenu.opened)
                exportMenu.open()
            if (root.viewModel.pendingBatchDelete && !batchDeleteDialog.opened)
                batchDeleteDialog.open()
        }
    }

    Connections {
        target: root.actions

        function onExportFileChanged() {
            if (root.actions.exportFileId !== "" && !exportSheet.opened)
                exportSheet.open()
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        spacing: 0

        LMPageHeader {
            objectName: "bookmarksHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 6
            title: "收藏"
            subtitle: root.viewModel.subtitle

            RowLayout {
                spacing: 14

                LMHeaderButton {
                    objectName: "bookmarksHeader.selectMode"
                    symbol: root.viewModel.selectMode ? "checkmark.circle.fill" : "checklist"
                    Accessible.name: "选择"
                    onClicked: root.viewModel.toggleSelectMode()
                }

                LMHeaderButton {
                    objectName: "bookmarksHeader.import"
                    symbol: "square.and.arrow.down"
                    Accessible.name: "导入"
                    onClicked: root.viewModel.showImport = true
                }

                LMHeaderButton {
                    objectName: "bookmarksHeader.export"
                    symbol: "square.and.arrow.up"
                    Accessible.name: "导出"
                    onClicked: root.viewModel.showExportMenu = true
                }

                LMHeaderButton {
                    objectName: "bookmarksHeader.add"
                    symbol: "plus"
                    Accessible.name: "添加书签"
                    onClicked: root.viewModel.addBookmark()
                }
            }
        }

        NoticeBanner {
            objectName: "bookmarksNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.viewModel.notice.shown
            text: root.viewModel.notice.text
            isError: root.viewModel.notice.isError
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 6
            implicitHeight: searchRow.implicitHeight + 16
            radius: 10
            color: Theme.surface

            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8

                LMSymbol {
                    symbol: "magnifyingglass"
                    size: TextStyle.subheadline
                    color: Theme.textTertiary
                }

                TextField {
                    id: searchField
                    objectName: "bookmarksSearchField"
                    Layout.fillWidth: true
                    padding: 0
                    background: null
                    placeholderText: "搜索书签（标题 / 网址 / 描述）"
                    placeholderTextColor: Theme.textTertiary
                    color: Theme.text
                    font.pixelSize: TextStyle.subheadline
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    text: root.viewModel.searchText
                    onTextEdited: root.viewModel.searchText = searchField.text
                }

                T.AbstractButton {
                    objectName: "bookmarksSearchClear"
                    visible: root.viewModel.searchText !== ""
                    implicitWidth: TextStyle.subheadline + 4
                    implicitHeight: TextStyle.subheadline + 4
                    Accessible.name: "清除搜索"
                    contentItem: LMSymbol {
                        symbol: "xmark.circle.fill"
                        size: TextStyle.subheadline
                        color: Theme.textTertiary
                    }
                    onClicked: root.viewModel.searchText = ""

                    LMFocusRing {}
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LMLoadPlaceholder {
                anchors.centerIn: parent
                width: parent.width - 32
                namePrefix: "bookmarks"
                loadState: root.viewModel.loadState
                failure: root.viewModel.loadFailure
                emptySymbol: "bookmark"
                emptyTitle: "还没有收藏"
                emptyMessage: "点右上角 ＋ 添加书签，或先建一个分类"
                onRetryClicked: root.viewModel.startLoad()
            }

            ListView {
                id: list
                objectName: "bookmarksList"
                anchors.fill: parent
                visible: root.viewModel.loadState === LoadState.Shown
                clip: true
                model: root.viewModel.rows
                boundsBehavior: Flickable.DragOverBounds
                bottomMargin: 16

                // The row being dragged by its handle and the row it would land on.
                property int dragFrom: -1
                property int dragTo: -1

                readonly property bool pulledToRefresh: list.verticalOvershoot < -64

                onDragEnded: {
                    if (list.pulledToRefresh)
                        root.viewModel.startLoad()
                }

                delegate: BookmarkListRow {
                    width: ListView.view.width
                    viewModel: root.viewModel
                    listView: list
                    dragFrom: list.dragFrom
                    dragTo: list.dragTo
                    onHandlePressed: row => {
                        list.dragFrom = row
                        list.dragTo = row
                    }
                    onHandleMoved: row => list.dragTo = row
                    onHandleReleased: {
                        const from = list.dragFrom
                        const to = list.dragTo
                        list.dragFrom = -1
                        list.dragTo = -1
                        if (from >= 0 && to >= 0 && from !== to)
                            root.viewModel.dropBookmark(from, to)
                    }
                    onHandleCancelled: {
                        list.dragFrom = -1
                        list.dragTo = -1
                    }
                }

                LMSymbol {
                    objectName: "bookmarksPullIndicator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    visible: list.verticalOvershoot < -8
                    symbol: "arrow.clockwise"
                    size: TextStyle.body
                    color: list.pulledToRefresh ? Theme.accent : Theme.textTertiary
                }
            }
        }

        BookmarkBatchBar {
            Layout.fillWidth: true
            visible: root.viewModel.selectMode && root.viewModel.loadState === LoadState.Shown
            viewModel: root.viewModel
            actions: root.actions
        }
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "bookmarksDeleteDialog"
        title: "删除书签？"
        message: root.viewModel.deleteMessage
        confirmText: "删除"
        onConfirmed: root.viewModel.confirmDelete()
        onCancelled: root.viewModel.showDeleteBookmark = false
    }

    LMConfirmDialog {
        id: batchDeleteDialog
        objectName: "bookmarksBatchDeleteDialog"
        title: "批量删除？"
        message: root.actions.batchDeleteMessage
        confirmText: root.actions.batchDeleteConfirmText
        onConfirmed: {
            root.viewModel.pendingBatchDelete = false
            root.actions.startBatchDelete()
        }
        onCancelled: root.viewModel.pendingBatchDelete = false
    }

    BookmarkExportMenu {
        id: exportMenu
        onChosen: format => root.actions.startExport(format)
        onClosed: root.viewModel.showExportMenu = false
    }

    BMBookmarkEditSheet {
        id: editSheet
        model: root.actions.editSheet
        onClosed: root.viewModel.showEdit = false
    }

    BMCategoryManageSheet {
        id: categorySheet
        model: root.actions.categoryManager
        onClosed: root.viewModel.showCategories = false
    }

    BMBatchMoveSheet {
        id: batchMoveSheet
        model: root.actions.batchMove
        onClosed: root.viewModel.showBatchMove = false
    }

    BMImportSheet {
        id: importSheet
        model: root.actions.importSheet
        onClosed: root.viewModel.showImport = false
    }

    BMExportSheet {
        id: exportSheet
        actions: root.actions
        onClosed: root.actions.closeExport()
        onSaveRequested: saveDialog.open(root.actions.proposedSaveUrl())
    }

    // Where a share sheet would be: the user picks where a copy of the export goes.
    LMFileDialog {
        id: saveDialog
        objectName: "exportSaveDialog"
        title: "保存导出"
        saving: true
        onAccepted: file => root.actions.saveExportAs(file)
    }

}
