pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// The sheet that writes a note of where a file lives, or changes one. Its model is filled before
// open(); "保存" closes the sheet only after the list has reloaded. "取消" closes at any time and leaves
// a running save to finish.
LMSheet {
    id: sheet

    required property LocalFileEditSheetViewModel model

    objectName: "localFileEditSheet"
    title: sheet.model.sheetTitle
    leadingText: "取消"
    trailingText: sheet.model.form.actionText
    trailingEnabled: !sheet.model.form.busy
    onTrailingClicked: sheet.model.startSave()

    Connections {
        target: sheet.model.form

        function onCloseRequested() {
            sheet.close()
        }
    }

    content: Component {
        ColumnLayout {
            id: form

            readonly property LocalFileEditSheetViewModel model: sheet.model

            spacing: 16

            BookmarkSheetSection {
                Layout.topMargin: 14
                title: "文件位置"
                footer: "路径是位置备注，iOS 不会真的去打开这个文件；复制后到电脑上使用。"

                LMField {
                    objectName: "localFileEditPath"
                    Layout.fillWidth: true
                    label: "路径 *"
                    placeholder: "如：/Users/xxx/Documents/年终总结.pdf"
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    text: form.model.path
                    onTextEdited: form.model.path = text
                }

                LMField {
                    objectName: "localFileEditAlias"
                    Layout.fillWidth: true
                    label: "别名 *"
                    placeholder: "如：2024 年终总结"
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    text: form.model.alias
                    onTextEdited: form.model.alias = text
                }
            }

            BookmarkSheetSection {
                title: "分类"

                TextField {
                    id: categoryField
                    objectName: "localFileEditCategory"
                    Layout.fillWidth: true
                    padding: 0
                    background: null
                    placeholderText: "分类，如：工作"
                    placeholderTextColor: Theme.textTertiary
                    color: Theme.text
                    font.pixelSize: TextStyle.body
                    text: form.model.category
                    onTextEdited: form.model.category = categoryField.text
                }

                LMChipBar {
                    objectName: "localFileEditSuggestions"
                    Layout.fillWidth: true
                    visible: form.model.categories.length > 0
                    implicitHeight: suggestionRow.implicitHeight + 8
                    contentWidth: suggestionRow.implicitWidth + 6

                    Row {
                        id: suggestionRow
                        x: 3
                        y: 4
                        spacing: 8

                        Repeater {
                            model: form.model.categories

                            T.AbstractButton {
                                id: suggestion

                                required property string modelData

                                objectName: "localFileSuggestion." + suggestion.modelData
                                leftPadding: 8
                                rightPadding: 8
                                topPadding: 4
                                bottomPadding: 4
                                implicitWidth: suggestion.implicitContentWidth + suggestion.leftPadding + suggestion.rightPadding
                                implicitHeight: suggestion.implicitContentHeight + suggestion.topPadding + suggestion.bottomPadding
                                onClicked: form.model.category = suggestion.modelData

                                contentItem: LMText {
                                    text: suggestion.modelData
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: TextStyle.caption
                                    color: Theme.accent
                                }

                                background: Rectangle {
                                    radius: 7
                                    color: Theme.surfaceAlt
                                }

                                LMFocusRing {
                                    radius: 10
                                }
                            }
                        }
                    }
                }
            }

            BookmarkSheetSection {
                title: "标签"

                LMField {
                    objectName: "localFileEditTags"
                    Layout.fillWidth: true
                    label: "标签（逗号分隔）"
                    placeholder: "PDF, 总结, 2024"
                    text: form.model.tags
                    onTextEdited: form.model.tags = text
                }
            }

            BookmarkSheetSection {
                title: "备注"

                TextArea {
                    id: note
                    objectName: "localFileEditDescription"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 80
                    padding: 0
                    background: null
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                    text: form.model.description
                    onTextChanged: {
                        if (note.text !== form.model.description)
                            form.model.description = note.text
                    }
                }
            }

            BookmarkSheetSection {
                visible: form.model.form.errorText !== ""

                LMFormMessage {
                    objectName: "localFileEditError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
