pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// The sheet that adds or edits a bookmark. Its model is filled before open(); "保存" runs the model's
// save, which closes the sheet only after the home screen has reloaded. "取消" closes at any time and
// leaves a running save to finish.
LMSheet {
    id: sheet

    required property BookmarkEditSheetViewModel model

    objectName: "bookmarkEditSheet"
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

            readonly property BookmarkEditSheetViewModel model: sheet.model

            spacing: 16

            BookmarkSheetSection {
                Layout.topMargin: 14
                title: "基本信息"

                LMField {
                    objectName: "bookmarkEditTitle"
                    Layout.fillWidth: true
                    label: "标题 *"
                    placeholder: "网站名称"
                    text: form.model.title
                    onTextEdited: form.model.title = text
                }

                LMField {
                    objectName: "bookmarkEditUrl"
                    Layout.fillWidth: true
                    label: "链接 *"
                    placeholder: "https://…"
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                    text: form.model.url
                    onTextEdited: form.model.url = text
                }
            }

            BookmarkSheetSection {
                title: "分类"

                TasksScopePicker {
                    objectName: "bookmarkEditCategory"
                    Layout.fillWidth: true
                    title: "分类"
                    selection: form.model.categoryValue
                    options: form.model.categoryOptions
                    onActivated: optionId => form.model.categoryValue = optionId
                }
            }

            BookmarkSheetSection {
                title: "备注"

                TextArea {
                    id: note
                    objectName: "bookmarkEditDescription"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 88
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
                    objectName: "bookmarkEditError"
                    Layout.fillWidth: true
                    text: form.model.form.errorText
                }
            }
        }
    }
}
