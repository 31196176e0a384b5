pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// One row of the bookmark list: a section header ("搜索结果", "未分类" or a category with its menu) or a
// bookmark (icon, title, host, description) that opens on a tap and offers "删除" and "编辑" on a swipe,
// a right click or a long press. In a category's section the handle drags the row to a new place.
Item {
    id: row

    required property int index
    required property string kind
    required property string title
    required property string count
    required property bool hasMenu
    required property var categoryId
    required property var bookmarkId
    required property string host
    required property string url
    required property string description
    required property bool selected
    required property bool movable

    required property BookmarksHomeViewModel viewModel
    required property ListView listView
    // The row being dragged by its handle and the row it would land on (-1: none); the list keeps them.
    property int dragFrom: -1
    property int dragTo: -1

    signal handlePressed(int row)
    signal handleMoved(int row)
    signal handleReleased
    signal handleCancelled

    objectName: row.kind === "header" ? "bookmarkHeader" : "bookmarkRow"
    implicitHeight: row.kind === "header" ? headerRow.implicitHeight + 22 : swipe.implicitHeight

    RowLayout {
        id: headerRow
        visible: row.kind === "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 16
        anchors.bottomMargin: 6
        spacing: 8

        LMText {
            objectName: "bookmarkHeaderTitle"
            Layout.maximumWidth: headerRow.width - headerCount.implicitWidth - 48
            text: row.title
            elide: Text.ElideRight
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }

        LMText {
            id: headerCount
            objectName: "bookmarkHeaderCount"
            text: row.count
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        Item {
            Layout.fillWidth: true
        }

        ToolButton {
            objectName: "bookmarkHeaderMenu"
            visible: row.hasMenu
            implicitWidth: 28
            implicitHeight: 28
            padding: 0
            Accessible.name: "分类菜单"
            background: null
            contentItem: LMSymbol {
                symbol: "ellipsis.circle"
                size: TextStyle.body
                color: Theme.accent
            }
            onClicked: headerMenu.popup()

            LMMenu {
                id: headerMenu

                LMMenuItem {
                    objectName: "bookmarkHeaderMenu.add"
                    text: "添加书签"
                    symbol: "plus"
                    onTriggered: row.viewModel.addBookmark(row.categoryId)
                }
                LMMenuItem {
                    objectName: "bookmarkHeaderMenu.categories"
                    text: "分类管理"
                    symbol: "folder"
                    onTriggered: row.viewModel.manageCategories()
                }
            }
        }
    }

    LMSwipeRow {
        id: swipe
        objectName: "bookmarkSwipe"
        visible: row.kind === "bookmark"
        enabled: row.kind === "bookmark"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        padding: 0
        topPadding: 10
        bottomPadding: 10
        leftPadding: 12
        rightPadding: 12
        opacity: row.dragFrom === row.index ? 0.5 : 1

        background: Rectangle {
            color: swipe.down ? Theme.surfaceAlt : Theme.surface

            LMDivider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 52
            }

            // Where the dragged row would land.
            Rectangle {
                readonly property bool target: row.dragTo === row.index && row.dragFrom !== row.index
                visible: target
                anchors.left: parent.left
                anchors.right: parent.right
                y: row.dragTo > row.dragFrom ? parent.height - height : 0
                height: 2
                color: Theme.accent
            }
        }

        contentItem: RowLayout {
            spacing: 10

            LMSymbol {
                objectName: "bookmarkSelection"
                Layout.alignment: Qt.AlignTop
                visible: row.viewModel.selectMode
                symbol: row.selected ? "checkmark.circle.fill" : "circle"
                size: 20
                color: row.selected ? Theme.accent : Theme.textTertiary
            }

            BMFaviconView {
                Layout.alignment: Qt.AlignTop
                loader: row.viewModel.favicons
                url: row.url
                size: 30
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 3

                LMText {
                    objectName: "bookmarkTitle"
                    Layout.fillWidth: true
                    text: row.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                }

                LMText {
                    objectName: "bookmarkHost"
                    Layout.fillWidth: true
                    text: row.host
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }

                LMText {
                    objectName: "bookmarkDescription"
                    Layout.fillWidth: true
                    visible: row.description !== ""
                    text: row.description
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption
                    color: Theme.textSecondary
                }
            }

            LMSymbol {
                objectName: "bookmarkDragHandle"
                Layout.alignment: Qt.AlignVCenter
                visible: row.movable
                symbol: "arrow.up.arrow.down"
                size: TextStyle.subheadline
                color: Theme.textTertiary

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    preventStealing: true
                    cursorShape: Qt.SizeVerCursor

                    onPressed: row.handlePressed(row.index)
                    onPositionChanged: mouse => {
                        const point = mapToItem(row.listView.contentItem, mouse.x, mouse.y)
                        const target = row.listView.indexAt(point.x, point.y)
                        if (target >= 0)
                            row.handleMoved(target)
                    }
                    onReleased: row.handleReleased()
                    onCanceled: row.handleCancelled()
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
                text: "编辑",
                symbol: "pencil",
                destructive: false
            }
        ]
        fullSwipeRunsFirst: true
        onActionTriggered: index => {
            if (index === 0)
                row.viewModel.askDelete(row.bookmarkId)
            else
                row.viewModel.editBookmark(row.bookmarkId)
        }

        onClicked: row.viewModel.handleTap(row.bookmarkId)
        onPressAndHold: rowMenu.popup()

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: rowMenu.popup()
        }

        LMMenu {
            id: rowMenu

            LMMenuItem {
                objectName: "bookmarkMenu.delete"
                text: "删除"
                symbol: "trash"
                destructive: true
                onTriggered: row.viewModel.askDelete(row.bookmarkId)
            }
            LMMenuItem {
                objectName: "bookmarkMenu.edit"
                text: "编辑"
                symbol: "pencil"
                onTriggered: row.viewModel.editBookmark(row.bookmarkId)
            }
        }

        LMFocusRing {
            anchors.margins: 2
        }
    }
}
