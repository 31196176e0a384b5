pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Bookmarks

// The "文档 / 资料" segment: notes of where files live on other computers, with search, category chips,
// a spinner until the first load ends, the empty or no-match state or the list. It loads each time it
// comes into view, on a pull past the top of the list and on F5 / Ctrl+R. Paths are copied, never
// opened.
Item {
    id: root

    // The state it loads from; the gallery hands a filled view-model instead.
    property AppState appState
    property LocalFilesViewModel viewModel: LocalFilesViewModel {
        appState: root.appState
    }
    readonly property alias editSheet: editSheet
    readonly property alias deleteDialog: deleteDialog

    objectName: "localFilesView"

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
            if (root.viewModel.showEdit && !editSheet.opened) {
                root.viewModel.presentEdit()
                editSheet.open()
            }
            if (root.viewModel.showDelete && !deleteDialog.opened)
                deleteDialog.open()
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        spacing: 0

        LMPageHeader {
            objectName: "localFilesHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 6
            title: "文档 / 资料引用"
            subtitle: root.viewModel.subtitle

            T.AbstractButton {
                objectName: "localFilesHeader.add"
                implicitWidth: TextStyle.title3 + 4
                implicitHeight: TextStyle.title3 + 4
                Accessible.name: "新增引用"
                contentItem: LMSymbol {
                    symbol: "plus"
                    size: TextStyle.title3
                    color: Theme.accent
                }
                onClicked: root.viewModel.addFile()

                LMFocusRing {}
            }
        }

        NoticeBanner {
            objectName: "localFilesNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.viewModel.notice.shown
            text: root.viewModel.notice.text
            isError: root.viewModel.notice.isError
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 6
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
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
                        objectName: "localFilesSearchField"
                        Layout.fillWidth: true
                        padding: 0
                        background: null
                        placeholderText: "搜索别名 / 路径 / 备注 / 标签"
                        placeholderTextColor: Theme.textTertiary
                        color: Theme.text
                        font.pixelSize: TextStyle.subheadline
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        text: root.viewModel.searchText
                        onTextEdited: root.viewModel.searchText = searchField.text
                    }

                    T.AbstractButton {
                        objectName: "localFilesSearchClear"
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

            LMChipBar {
                objectName: "localFilesChips"
                Layout.fillWidth: true
                visible: root.viewModel.categoryNames.length > 0
                implicitHeight: chipRow.implicitHeight + 8
                contentWidth: chipRow.implicitWidth + 6

                Row {
                    id: chipRow
                    x: 3
                    y: 4
                    spacing: 8

                    CategoryChip {
                        title: "全部分类"
                        value: ""
                    }

                    Repeater {
                        model: root.viewModel.categoryNames

                        CategoryChip {
                            required property string modelData

                            title: modelData
                            value: modelData
                        }
                    }
                }
            }

            LMText {
                Layout.fillWidth: true
                text: "这里记的是「文件位置备注」：iOS 打不开电脑上的文件，复制路径后到电脑上用。"
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "localFilesSpinner"
                anchors.centerIn: parent
                visible: root.viewModel.loading
                running: root.viewModel.loading
            }

            LMEmptyState {
                objectName: "localFilesEmptyState"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !root.viewModel.loading && root.viewModel.isEmpty
                symbol: "folder"
                title: "还没有资料引用"
                message: "点右上角 ＋ 记一条文件位置备注"
            }

            LMEmptyState {
                objectName: "localFilesNoMatch"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !root.viewModel.loading && root.viewModel.noMatch
                symbol: "magnifyingglass"
                title: "没有匹配的内容"
                message: "换个关键词或分类试试"
            }

            ListView {
                id: list
                objectName: "localFilesList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: !root.viewModel.loading && !root.viewModel.isEmpty && !root.viewModel.noMatch
                clip: true
                spacing: 10
                model: root.viewModel.rows
                boundsBehavior: Flickable.DragOverBounds
                bottomMargin: 16

                readonly property bool pulledToRefresh: list.verticalOvershoot < -64

                onDragEnded: {
                    if (list.pulledToRefresh)
                        root.viewModel.startLoad()
                }

                delegate: LocalFileRow {
                    width: ListView.view.width
                    viewModel: root.viewModel
                }
            }
        }
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "localFilesDeleteDialog"
        title: "删除这条引用？"
        message: root.viewModel.deleteMessage
        confirmText: "删除"
        onConfirmed: root.viewModel.confirmDelete()
        onCancelled: root.viewModel.showDelete = false
    }

    BMLocalFileEditSheet {
        id: editSheet
        model: root.viewModel.editSheet
        onClosed: root.viewModel.showEdit = false
    }

    component CategoryChip: T.AbstractButton {
        id: chip

        property string title
        property string value
        readonly property bool selected: root.viewModel.filterCategory === chip.value

        objectName: "localFilesChip." + chip.title
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        implicitWidth: chip.implicitContentWidth + chip.leftPadding + chip.rightPadding
        implicitHeight: chip.implicitContentHeight + chip.topPadding + chip.bottomPadding
        onClicked: root.viewModel.filterCategory = chip.value

        contentItem: LMText {
            text: chip.title
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.caption
            color: chip.selected ? "white" : Theme.textSecondary
        }

        background: Rectangle {
            radius: 8
            color: chip.selected ? Theme.accent : Theme.surface
        }

        LMFocusRing {
            radius: 11
        }
    }
}
