pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Shell

// The body of the settings sheet: theme, reminders, the document's data with the task export and
// sync, and signing out. closeRequested() asks whoever shows the sheet to close it; `viewModel` is
// there for whoever shows it to act as the user would (the gallery shows the sheet after an export).
Item {
    id: root

    required property AppState appState
    readonly property alias viewModel: viewModel

    signal closeRequested

    objectName: "settingsView"
    implicitHeight: form.implicitHeight + 32

    SettingsViewModel {
        id: viewModel
        appState: root.appState
        onCloseRequested: root.closeRequested()
    }

    Component.onCompleted: viewModel.open()

    // A group of rows on a rounded surface, under an optional small title.
    component Section: ColumnLayout {
        id: section

        property string title
        default property alias rows: box.data

        Layout.fillWidth: true
        spacing: 6

        LMText {
            Layout.leftMargin: 16
            visible: section.title !== ""
            text: section.title
            font.pixelSize: TextStyle.footnote
            color: Theme.textSecondary
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight
            radius: 10
            color: Theme.surface

            ColumnLayout {
                id: box
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
            }
        }
    }

    // A title and its value.
    component LabeledRow: RowLayout {
        id: labeled

        property string title
        property string value

        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.minimumHeight: 44
        spacing: 8

        LMText {
            text: labeled.title
            font.pixelSize: TextStyle.body
            color: Theme.text
        }

        Item {
            Layout.fillWidth: true
        }

        LMText {
            objectName: "value"
            text: labeled.value
            font.pixelSize: TextStyle.body
            color: Theme.textTertiary
        }
    }

    // A row that is one button, drawn as text in the accent colour (or the warning red).
    component ActionRow: T.AbstractButton {
        id: action

        property color tint: Theme.accent
        property string symbol

        Layout.fillWidth: true
        implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 16
        rightPadding: 16
        topPadding: 11
        bottomPadding: 11

        contentItem: RowLayout {
            spacing: 8

            LMSymbol {
                visible: action.symbol !== ""
                symbol: action.symbol
                color: action.tint
            }

            LMText {
                Layout.fillWidth: true
                text: action.text
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                color: action.tint
            }
        }

        background: Rectangle {
            color: action.pressed ? Theme.surfaceAlt : "transparent"
            radius: 10
        }

        LMFocusRing {
            anchors.margins: 2
            radius: 8
        }
    }

    component Separator: LMDivider {
        Layout.fillWidth: true
        Layout.leftMargin: 16
    }

    ColumnLayout {
        id: form
        x: 16
        y: 8
        width: root.width - 32
        spacing: 22

        Section {
            title: "主题"

            Repeater {
                model: viewModel.themeRows

                T.AbstractButton {
                    id: themeRow

                    required property var modelData
                    required property int index

                    objectName: "themeRow." + themeRow.modelData.label
                    Layout.fillWidth: true
                    implicitHeight: 44
                    leftPadding: 16
                    rightPadding: 16

                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            implicitWidth: 24
                            implicitHeight: 24

                            LMSymbol {
                                anchors.centerIn: parent
                                symbol: themeRow.modelData.symbol
                                color: Theme.text
                            }
                        }

                        LMText {
                            Layout.fillWidth: true
                            text: themeRow.modelData.label
                            font.pixelSize: TextStyle.body
                            color: Theme.text
                        }

                        LMSymbol {
                            objectName: "themeCheckmark"
                            visible: themeRow.modelData.selected
                            symbol: "checkmark"
                            color: Theme.accent
                        }
                    }

                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: themeRow.pressed ? Theme.surfaceAlt : "transparent"
                        }

                        LMDivider {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.leftMargin: 16
                            visible: themeRow.index < 4
                        }
                    }

                    onClicked: viewModel.selectTheme(themeRow.modelData.mode)

                    LMFocusRing {
                        anchors.margins: 2
                    }
                }
            }
        }

        Section {
            title: "提醒"

            LabeledRow {
                objectName: "notificationStatusRow"
                title: "通知权限"
                value: viewModel.notificationStatus
            }
            Separator {}
            LabeledRow {
                objectName: "pendingCountRow"
                title: "已排程提醒"
                value: viewModel.pendingCountText
            }
            Separator {}
            LMText {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                text: "免费 Apple ID 没有远程推送，所以待办提醒用的是系统本地通知：到点提醒、每天 8:00 汇总今天、每天 20:00 汇总逾期。"
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }
            Separator {}
            ActionRow {
                objectName: "requestPermission"
                text: "开启通知权限"
                onClicked: viewModel.requestNotificationPermission()
            }
        }

        Section {
            title: "数据"

            LabeledRow {
                objectName: "taskCountRow"
                title: "待办"
                value: viewModel.taskCountText
            }
            Separator {}
            LabeledRow {
                objectName: "projectCountRow"
                title: "项目"
                value: viewModel.projectCountText
            }
            Separator {}
            LabeledRow {
                objectName: "areaCountRow"
                title: "区域"
                value: viewModel.areaCountText
            }
            Separator {}
            LabeledRow {
                objectName: "transactionCountRow"
                title: "流水"
                value: viewModel.transactionCountText
            }
            Separator {}
            ActionRow {
                objectName: "exportTasks"
                text: "导出任务 Markdown"
                onClicked: viewModel.prepareExport()
            }
            Separator {
                visible: viewModel.hasExport
            }
            ActionRow {
                objectName: "shareExport"
                visible: viewModel.hasExport
                text: viewModel.shareTitle
                symbol: "square.and.arrow.up"
                onClicked: saveDialog.open(viewModel.suggestedSaveUrl)
            }
            LMText {
                objectName: "exportNotice"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                visible: viewModel.hasExportNotice
                text: viewModel.exportNotice
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }
            Separator {}
            ActionRow {
                objectName: "syncNow"
                text: "立即同步"
                onClicked: viewModel.syncNow()
            }
            Separator {}
            ActionRow {
                objectName: "rescheduleReminders"
                text: "重新排程提醒"
                onClicked: viewModel.rescheduleReminders()
            }
        }

        Section {
            ActionRow {
                objectName: "logout"
                text: "退出登录"
                tint: Theme.expense
                onClicked: viewModel.logout()
            }
        }
    }

    // Where a share sheet would be: the user picks where a copy of the export goes.
    LMFileDialog {
        id: saveDialog
        objectName: "taskExportSaveDialog"
        title: "TODO 导出"
        saving: true
        nameFilters: ["Markdown (*.md)"]
        onAccepted: file => viewModel.saveExportAs(file)
    }
}
