pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Checklists

// The screen of one checklist: header with progress and the photo, reorder and add buttons, the
// notice, then the counts, heatmap and tabs standing above the entries grouped by category, which
// scroll on their own: a cell or a tab scrolls the list to its row by index and stays in view. The
// list's first row (the model's summary) takes no room. It loads once, when first shown.
Rectangle {
    id: root

    required property AppState appState
    required property ChecklistsRootViewModel navigator
    required property int listId

    property ChecklistDetailViewModel viewModel: ChecklistDetailViewModel {
        appState: root.appState
        listId: root.listId
    }
    readonly property alias list: list
    readonly property alias editSheet: editSheet
    readonly property alias itemSheet: itemSheet
    readonly property alias emojiSheet: emojiSheet
    readonly property alias templateSheet: templateSheet
    readonly property alias menu: menu

    objectName: "checklistDetailView"
    color: Theme.background

    Component.onCompleted: root.viewModel.startLoad()

    Connections {
        target: root.viewModel

        function onListDeleted() {
            root.navigator.pop()
        }

        function onEmojiTargetChanged() {
            if (root.viewModel.emojiTarget !== 0 && !emojiSheet.opened)
                emojiSheet.open()
        }

        function onEditRequested() {
            if (!editSheet.opened)
                editSheet.open()
        }

        function onPendingDeleteChanged() {
            deleteItemDialog.open()
        }
    }

    // Scrolls, animated, so that the row sits where the mode puts it.
    function scrollToRow(index, mode) {
        if (index < 0)
            return
        const from = list.contentY
        // The first positioning makes the rows around the target, whose real heights the second one uses.
        list.positionViewAtIndex(index, mode)
        list.forceLayout()
        list.positionViewAtIndex(index, mode)
        const to = list.contentY
        list.contentY = from
        scrollAnimation.index = index
        scrollAnimation.mode = mode
        scrollAnimation.to = to
        scrollAnimation.restart()
    }

    NumberAnimation {
        id: scrollAnimation

        property int index: -1
        property int mode: ListView.Beginning

        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.InOutQuad
        // Rows made on the way can shift the list's origin: the end lands exactly on the row.
        onFinished: list.positionViewAtIndex(scrollAnimation.index, scrollAnimation.mode)
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        spacing: 0

        LMPageHeader {
            objectName: "checklistDetailHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 6
            title: root.viewModel.title
            subtitle: root.viewModel.subtitle

            RowLayout {
                spacing: 14

                LMHeaderButton {
                    objectName: "checklistDetail.photos"
                    symbol: root.viewModel.showPhotos ? "photo" : "photo.slash"
                    tint: root.viewModel.showPhotos ? Theme.accent : Theme.textTertiary
                    Accessible.name: "显示照片"
                    onClicked: root.viewModel.showPhotos = !root.viewModel.showPhotos
                }

                LMHeaderButton {
                    objectName: "checklistDetail.reorder"
                    symbol: root.viewModel.reorderMode ? "checkmark.circle.fill" : "arrow.up.arrow.down"
                    Accessible.name: "排序"
                    onClicked: root.viewModel.reorderMode = !root.viewModel.reorderMode
                }

                LMHeaderButton {
                    objectName: "checklistDetail.add"
                    symbol: "plus"
                    Accessible.name: "添加项目"
                    onClicked: root.openItemSheet()
                }

                LMHeaderButton {
                    id: menuButton
                    objectName: "checklistDetail.menu"
                    symbol: "ellipsis.circle"
                    Accessible.name: "更多"
                    onClicked: menu.popup(menuButton, 0, menuButton.height)
                }
            }
        }

        NoticeBanner {
            objectName: "checklistDetailNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.viewModel.notice.shown
            text: root.viewModel.notice.text
            isError: root.viewModel.notice.isError
        }

        ChecklistHeatmapSection {
            Layout.fillWidth: true
            visible: !root.viewModel.loading
            viewModel: root.viewModel
            // A long list's cells scroll within a quarter of the screen, so the entries keep the rest.
            maximumGridHeight: root.height / 4
            onCellTapped: entryId => root.scrollToRow(root.viewModel.rowIndexForEntry(entryId), ListView.Center)
            onTabTapped: category => root.scrollToRow(root.viewModel.rowIndexForSection("group-" + category),
                                                      ListView.Beginning)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "checklistDetailSpinner"
                anchors.centerIn: parent
                visible: root.viewModel.loading
                running: root.viewModel.loading
            }

            ListView {
                id: list
                objectName: "checklistEntries"
                anchors.fill: parent
                visible: !root.viewModel.loading
                clip: true
                model: root.viewModel.rows
                bottomMargin: 16
                boundsBehavior: Flickable.StopAtBounds
                // A hand on the list takes over from a scroll a tap started: the scroll would fight the
                // drag and its end would put the list back on the row.
                onMovementStarted: scrollAnimation.stop()

                // The entry row being dragged by its handle and the row it would land on.
                property int dragFrom: -1
                property int dragTo: -1

                delegate: Item {
                    id: rowItem

                    required property int index
                    required property string kind
                    required property string category
                    required property string color
                    required property var content
                    required property var entryId

                    width: ListView.view.width
                    implicitHeight: rowItem.kind === "summary" ? 0
                                  : rowItem.kind === "header" ? headerRow.implicitHeight + 22
                                  : rowItem.kind === "add" ? addButton.implicitHeight + 24
                                  : entryRow.implicitHeight
                    objectName: rowItem.kind === "summary" ? "checklistSummaryRow"
                              : rowItem.kind === "header" ? "checklistGroup." + rowItem.category
                              : rowItem.kind === "add" ? "checklistAddRow" : "checklistEntry." + rowItem.entryId

                    RowLayout {
                        id: headerRow
                        visible: rowItem.kind === "header"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 20
                        anchors.rightMargin: 16
                        anchors.bottomMargin: 6
                        spacing: 8

                        Rectangle {
                            implicitWidth: 7
                            implicitHeight: 7
                            radius: 3.5
                            color: rowItem.kind === "header" ? Theme.hex(rowItem.color) : "transparent"
                        }

                        LMText {
                            Layout.fillWidth: true
                            text: rowItem.category
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.subheadline
                            font.weight: Font.DemiBold
                            color: Theme.textSecondary
                        }
                    }

                    Rectangle {
                        visible: rowItem.kind === "entry"
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        color: Theme.surface

                        LMDivider {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.leftMargin: 46
                        }

                        // Where the dragged row would land.
                        Rectangle {
                            visible: list.dragTo === rowItem.index && list.dragFrom !== rowItem.index
                            anchors.left: parent.left
                            anchors.right: parent.right
                            y: list.dragTo > list.dragFrom ? parent.height - height : 0
                            height: 2
                            color: Theme.accent
                        }
                    }

                    ChecklistItemRow {
                        id: entryRow
                        visible: rowItem.kind === "entry"
                        enabled: rowItem.kind === "entry"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        content: rowItem.content
                        showPhoto: root.viewModel.showPhotos
                        photoUploads: root.viewModel.photoUploads
                        listId: root.listId
                        entryId: rowItem.kind === "entry" ? rowItem.entryId : 0
                        onViewPhoto: {
                            root.viewModel.viewPhoto(rowItem.entryId)
                            photoViewer.open()
                        }
                        reorderMode: root.viewModel.reorderMode
                        dimmed: list.dragFrom === rowItem.index
                        onCycleStatus: root.viewModel.cycleStatus(rowItem.entryId)
                        onCyclePriority: root.viewModel.cyclePriority(rowItem.entryId)
                        onPickEmoji: root.viewModel.pickEmojiFor(rowItem.entryId)
                        onDeleteRequested: root.viewModel.askDeleteItem(rowItem.entryId)
                        onMoveCategory: category => root.viewModel.moveToCategory(rowItem.entryId, category)
                        onHandlePressed: {
                            list.dragFrom = rowItem.index
                            list.dragTo = rowItem.index
                        }
                        onHandleMoved: scenePoint => {
                            const point = list.contentItem.mapFromItem(null, scenePoint.x, scenePoint.y)
                            const target = list.indexAt(point.x, point.y)
                            if (target >= 0)
                                list.dragTo = target
                        }
                        onHandleReleased: {
                            const from = list.dragFrom
                            const to = list.dragTo
                            list.dragFrom = -1
                            list.dragTo = -1
                            if (from >= 0 && to >= 0 && from !== to)
                                root.viewModel.dropEntry(from, to)
                        }
                        onHandleCancelled: {
                            list.dragFrom = -1
                            list.dragTo = -1
                        }
                    }

                    T.AbstractButton {
                        id: addButton
                        objectName: "checklistAddItem"
                        visible: rowItem.kind === "add"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        implicitHeight: 44
                        background: Rectangle {
                            radius: 10
                            color: Theme.surface
                        }
                        contentItem: RowLayout {
                            spacing: 8

                            Item {
                                implicitWidth: 4
                            }

                            LMSymbol {
                                symbol: "plus.circle.fill"
                                size: TextStyle.subheadline
                                color: Theme.accent
                            }

                            LMText {
                                text: "添加项目"
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: Theme.accent
                            }

                            Item {
                                Layout.fillWidth: true
                            }
                        }
                        onClicked: root.openItemSheet()

                        LMFocusRing {
                            radius: 13
                        }
                    }
                }
            }
        }
    }

    function openItemSheet() {
        root.viewModel.itemSheet.reset()
        itemSheet.open()
    }

    LMMenu {
        id: menu
        objectName: "checklistDetailMenu"

        LMMenuItem {
            objectName: "checklistDetailMenu.edit"
            text: "编辑清单"
            symbol: "pencil"
            enabled: root.viewModel.canEdit
            onTriggered: root.viewModel.requestEdit()
        }

        LMMenuItem {
            objectName: "checklistDetailMenu.saveAsTemplate"
            visible: root.viewModel.offersSaveAsTemplate
            text: "另存为模板"
            symbol: "square.and.arrow.down"
            onTriggered: {
                root.viewModel.prepareSaveAsTemplate()
                templateSheet.open()
            }
        }

        LMMenuItem {
            objectName: "checklistDetailMenu.delete"
            text: "删除清单"
            symbol: "trash"
            destructive: true
            onTriggered: deleteListDialog.open()
        }
    }

    LMConfirmDialog {
        id: deleteItemDialog
        objectName: "checklistDeleteItemDialog"
        title: "删除这一项？"
        message: root.viewModel.deleteItemMessage
        confirmText: "删除"
        onConfirmed: root.viewModel.confirmDeleteItem()
    }

    LMConfirmDialog {
        id: deleteListDialog
        objectName: "checklistDeleteListDialog"
        title: "删除清单？"
        message: root.viewModel.deleteListMessage
        confirmText: "删除"
        onConfirmed: root.viewModel.startDeleteList()
    }

    ChecklistEditSheet {
        id: editSheet
        model: root.viewModel.editSheet
    }

    ChecklistItemSheet {
        id: itemSheet
        model: root.viewModel.itemSheet
    }

    ChecklistEmojiSheet {
        id: emojiSheet
        cells: root.viewModel.emojiCells
        onPicked: emoji => root.viewModel.applyEmoji(emoji, root.viewModel.emojiTarget)
        onClosed: root.viewModel.closeEmojiSheet()
    }

    ChecklistTemplateNameSheet {
        id: templateSheet
        viewModel: root.viewModel
    }

    ChecklistPhotoViewer {
        id: photoViewer
        model: root.viewModel.photoViewer
    }

}
