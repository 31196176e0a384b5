pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// The sheet in which a browser's bookmark export or JSON is pasted: its source format, the text, a
// preview of what was understood, then the import's result or error. "导入" leaves the sheet open;
// only "取消" closes it, and a running import still finishes.
LMSheet {
    id: sheet

    required property BookmarkImportSheetViewModel model

    objectName: "bookmarkImportSheet"
    title: "导入书签"
    leadingText: "取消"
    trailingText: sheet.model.actionText
    trailingEnabled: sheet.model.canImport
    onTrailingClicked: sheet.model.startImport()

    content: Component {
        ColumnLayout {
            id: form

            readonly property BookmarkImportSheetViewModel model: sheet.model

            spacing: 16

            BookmarkSheetSection {
                Layout.topMargin: 14

                Rectangle {
                    objectName: "bookmarkImportModes"
                    Layout.fillWidth: true
                    implicitHeight: 32
                    radius: 8
                    color: Theme.surfaceAlt
                    Accessible.name: "来源格式"

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 2
                        spacing: 2

                        Repeater {
                            model: form.model.modeTitles

                            BookmarkSegmentButton {
                                required property string modelData
                                required property int index

                                objectName: "bookmarkImportMode." + modelData
                                text: modelData
                                checked: form.model.mode === index
                                onClicked: form.model.mode = index
                            }
                        }
                    }
                }
            }

            BookmarkSheetSection {
                title: "粘贴内容"
                footer: "HTML：浏览器「导出书签」生成的 .html 文本。\nJSON：[{ category, title, url, description? }]（也兼容后端导出的 [{ name, bookmarks: [...] }]）。\n重复 URL 会被后端自动跳过。"

                TextArea {
                    id: editor
                    objectName: "bookmarkImportText"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 200
                    padding: 0
                    background: null
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    font.family: "monospace"
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                    text: form.model.text
                    onTextChanged: {
                        if (editor.text !== form.model.text)
                            form.model.text = editor.text
                    }
                }
            }

            BookmarkSheetSection {
                title: "预览"

                LMText {
                    objectName: "bookmarkImportHint"
                    Layout.fillWidth: true
                    visible: !form.model.hasText
                    text: "粘贴后这里会显示解析出来的条目数"
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                LMText {
                    objectName: "bookmarkImportCount"
                    Layout.fillWidth: true
                    visible: form.model.hasText
                    text: form.model.countText
                    font.pixelSize: TextStyle.subheadline
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                Repeater {
                    objectName: "bookmarkImportRows"
                    model: form.model.hasText ? form.model.previewRows : null

                    ColumnLayout {
                        id: previewRow

                        required property string title
                        required property string detail

                        Layout.fillWidth: true
                        spacing: 2

                        LMText {
                            objectName: "bookmarkImportRowTitle"
                            Layout.fillWidth: true
                            text: previewRow.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: TextStyle.subheadline
                            color: Theme.text
                        }

                        LMText {
                            Layout.fillWidth: true
                            text: previewRow.detail
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }
                }

                LMText {
                    objectName: "bookmarkImportMore"
                    Layout.fillWidth: true
                    visible: form.model.hasText && form.model.moreText !== ""
                    text: form.model.moreText
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }
            }

            BookmarkSheetSection {
                visible: form.model.resultText !== ""

                LMFormMessage {
                    objectName: "bookmarkImportResult"
                    Layout.fillWidth: true
                    positive: true
                    text: form.model.resultText
                }
            }

            BookmarkSheetSection {
                visible: form.model.errorText !== ""

                LMFormMessage {
                    objectName: "bookmarkImportError"
                    Layout.fillWidth: true
                    text: form.model.errorText
                }
            }
        }
    }
}
