pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The content of the quick-entry sheet (an LMSheet, which scrolls it): one line, its coloured copy, a
// live preview of what the parser understood, the project picker and "添加任务". closeRequested() asks
// the sheet to close once the task is on its way.
Rectangle {
    id: root

    required property AppState appState
    property string prefill
    property string defaultProjectId

    signal closeRequested

    objectName: "quickEntryScreen"
    color: Theme.background
    implicitWidth: 390
    implicitHeight: column.implicitHeight + 24

    QuickEntryViewModel {
        id: viewModel
        appState: root.appState
        prefill: root.prefill
        defaultProjectId: root.defaultProjectId
        onCloseRequested: root.closeRequested()
    }

    Component.onCompleted: viewModel.open()

    ColumnLayout {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 14

        LMPageHeader {
            Layout.fillWidth: true
            title: "快速录入"
            subtitle: "一行写完，剩下的交给解析器"
        }

        LMCard {
            Layout.fillWidth: true

            LMField {
                objectName: "quickEntryLine"
                Layout.fillWidth: true
                label: "任务"
                placeholder: "写点什么…"
                inputMethodHints: Qt.ImhNoPredictiveText
                text: viewModel.text
                onTextEdited: viewModel.text = text
                onAccepted: viewModel.submit()
            }

            // The line again, its marks coloured; the text stays the user's own plain text.
            TextEdit {
                id: colouredCopy
                objectName: "quickEntryColouredLine"
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: viewModel.text !== ""
                text: viewModel.text
                textFormat: TextEdit.PlainText
                readOnly: true
                activeFocusOnPress: false
                wrapMode: TextEdit.Wrap
                font.pixelSize: TextStyle.body
                color: Theme.text

                TasksTokenColoring {
                    document: colouredCopy.textDocument
                }
            }

            LMText {
                Layout.fillWidth: true
                text: "!Q1 !重要 !紧急 · #标签 · @9/12 9月24日 今晚 明天下午3点 下周一 · >Area/Project"
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }

        LMCard {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                LMText {
                    text: "实时解析预览"
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                LMText {
                    objectName: "quickEntryPreviewMessage"
                    Layout.fillWidth: true
                    visible: viewModel.previewMessage !== ""
                    text: viewModel.previewMessage
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Repeater {
                    model: viewModel.previewRows

                    RowLayout {
                        id: previewRow

                        required property string symbol
                        required property string key
                        required property string value

                        objectName: "quickEntryPreviewRow"
                        Layout.fillWidth: true
                        spacing: 8

                        LMSymbol {
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 18
                            symbol: previewRow.symbol
                            size: TextStyle.caption
                            color: Theme.accent
                        }

                        LMText {
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 36
                            text: previewRow.key
                            font.pixelSize: TextStyle.caption
                            color: Theme.textTertiary
                        }

                        LMText {
                            objectName: "quickEntryPreviewValue"
                            Layout.alignment: Qt.AlignTop
                            Layout.fillWidth: true
                            text: previewRow.value
                            wrapMode: Text.Wrap
                            font.pixelSize: TextStyle.caption
                            color: Theme.text
                        }
                    }
                }
            }
        }

        LMCard {
            Layout.fillWidth: true

            TasksScopePicker {
                objectName: "quickEntryProject"
                Layout.fillWidth: true
                title: "项目"
                selection: viewModel.projectChoice
                options: viewModel.projectOptions
                onActivated: optionId => viewModel.projectChoice = optionId
            }
        }

        LMPrimaryButton {
            objectName: "quickEntryAdd"
            Layout.fillWidth: true
            text: "添加任务"
            enabled: viewModel.canSubmit
            onClicked: viewModel.submit()
        }
    }
}
