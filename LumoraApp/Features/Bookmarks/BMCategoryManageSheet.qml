pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// The category manager in a sheet: its notice, "新建分类", the categories in their order (dragged by
// their handles while sorting) and, while one is being renamed, its rename section. Every change is
// sent at once, so "完成" only closes.
LMSheet {
    id: sheet

    required property BookmarkCategoryManagerViewModel model

    objectName: "categoryManageSheet"
    title: "分类管理"
    leadingText: "完成"
    trailingText: sheet.model.sorting ? "完成排序" : "排序"
    onTrailingClicked: sheet.model.sorting = !sheet.model.sorting

    LMConfirmDialog {
        id: deleteDialog
        objectName: "categoryDeleteDialog"
        title: "删除分类？"
        message: sheet.model.deleteMessage
        onConfirmed: sheet.model.confirmDelete()
    }

    Connections {
        target: sheet.model

        function onPendingDeleteChanged() {
            if (sheet.model.deleteMessage !== "" && !deleteDialog.opened)
                deleteDialog.open()
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property BookmarkCategoryManagerViewModel model: sheet.model

            spacing: 16

            NoticeBanner {
                objectName: "categoryNotice"
                Layout.fillWidth: true
                Layout.topMargin: 14
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                visible: form.model.notice.shown
                text: form.model.notice.text
                isError: form.model.notice.isError
            }

            BookmarkSheetSection {
                Layout.topMargin: form.model.notice.shown ? 0 : 14
                title: "新建分类"

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    TextField {
                        id: newName
                        objectName: "categoryNewName"
                        Layout.fillWidth: true
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 9
                        bottomPadding: 9
                        selectionColor: Theme.accent
                        selectedTextColor: "white"
                        background: Rectangle {
                            radius: 9
                            color: Theme.surfaceAlt
                        }
                        placeholderText: "分类名，如：AI 工具"
                        placeholderTextColor: Theme.textTertiary
                        color: Theme.text
                        font.pixelSize: TextStyle.body
                        inputMethodHints: Qt.ImhNoAutoUppercase
                        text: form.model.newName
                        onTextEdited: form.model.newName = newName.text
                    }

                    LMPrimaryButton {
                        objectName: "categoryAdd"
                        leftPadding: 16
                        rightPadding: 16
                        text: "添加"
                        enabled: form.model.canAdd
                        onClicked: form.model.startCreate()
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    spacing: 8

                    LMText {
                        text: "分类顺序"
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    LMText {
                        text: "点「排序」可拖动调整"
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: form.model.isEmpty ? emptyText.implicitHeight + 28 : rows.implicitHeight
                    radius: 14
                    color: Theme.surface
                    clip: true

                    LMText {
                        id: emptyText
                        objectName: "categoryEmpty"
                        visible: form.model.isEmpty
                        x: 14
                        y: 14
                        text: "还没有分类"
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }

                    Column {
                        id: rows
                        width: parent.width

                        Repeater {
                            id: rowRepeater
                            model: form.model.rows

                            BookmarkCategoryRow {
                                width: rows.width
                                model: form.model
                                rowsColumn: rows
                                rowTotal: rowRepeater.count
                                onDropped: (from, to) => form.model.dropCategory(from, to)
                            }
                        }
                    }
                }
            }

            BookmarkSheetSection {
                visible: form.model.isRenaming
                title: form.model.renameTitle

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    TextField {
                        id: editingName
                        objectName: "categoryEditingName"
                        Layout.fillWidth: true
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 9
                        bottomPadding: 9
                        selectionColor: Theme.accent
                        selectedTextColor: "white"
                        background: Rectangle {
                            radius: 9
                            color: Theme.surfaceAlt
                        }
                        placeholderText: "新的分类名"
                        placeholderTextColor: Theme.textTertiary
                        color: Theme.text
                        font.pixelSize: TextStyle.body
                        text: form.model.editingName
                        onTextEdited: form.model.editingName = editingName.text
                    }

                    LMPrimaryButton {
                        objectName: "categoryRenameSave"
                        leftPadding: 16
                        rightPadding: 16
                        text: "保存"
                        enabled: form.model.canRename
                        onClicked: form.model.startSaveRename()
                    }
                }
            }
        }
    }
}
