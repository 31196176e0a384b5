import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State

// The signed-in user's screen: the sync banner above the five tools, a settings button floating in the
// top trailing corner over everything, and the settings sheet. Tabs whose features are not here yet
// show their name.
Rectangle {
    id: root

    required property AppState appState

    objectName: "mainTabView"
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LMSyncBanner {
            id: banner
            objectName: "syncBanner"
            Layout.fillWidth: true
            syncState: root.appState.syncStatus
            message: root.appState.syncMessage
            canRetry: true
            onRetryClicked: root.appState.startRefresh()
        }

        StackLayout {
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabBar.currentIndex

            Repeater {
                model: tabs.model

                Item {
                    id: page

                    required property string label
                    required property string symbol

                    objectName: "tabPage"

                    LMEmptyState {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.topMargin: 48
                        symbol: page.symbol
                        title: page.label
                    }
                }
            }
        }

        TabBar {
            id: tabBar
            objectName: "tabBar"
            Layout.fillWidth: true
            spacing: 0

            background: Rectangle {
                color: Theme.surface

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 0.5
                    color: Theme.separator
                }
            }

            Repeater {
                id: tabs

                model: ListModel {
                    ListElement {
                        label: "任务"
                        symbol: "checkmark.circle"
                    }
                    ListElement {
                        label: "账本"
                        symbol: "yensign.circle"
                    }
                    ListElement {
                        label: "保险"
                        symbol: "shield"
                    }
                    ListElement {
                        label: "收藏"
                        symbol: "bookmark"
                    }
                    ListElement {
                        label: "清单"
                        symbol: "list.bullet.clipboard"
                    }
                }

                TabButton {
                    id: tab

                    required property string label
                    required property string symbol

                    objectName: "tab." + tab.label
                    topPadding: 6
                    bottomPadding: 6
                    readonly property color tint: tab.checked ? Theme.accent : Theme.textTertiary

                    contentItem: ColumnLayout {
                        spacing: 2

                        LMSymbol {
                            Layout.alignment: Qt.AlignHCenter
                            symbol: tab.symbol
                            size: 24
                            color: tab.tint
                        }

                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: tab.label
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: tab.tint
                        }
                    }

                    background: Item {}
                }
            }
        }
    }

    // Below the banner while it shows, so that its "重试" stays within reach.
    T.AbstractButton {
        objectName: "settingsButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 6 + banner.height
        anchors.rightMargin: 14
        padding: 8
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: "设置"

        contentItem: LMSymbol {
            symbol: "gearshape"
            size: 15
            color: Theme.textSecondary
        }

        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.9)
        }

        onClicked: settingsSheet.open()
    }

    Popup {
        id: settingsSheet
        objectName: "settingsSheet"
        parent: T.Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        closePolicy: Popup.CloseOnEscape

        background: Rectangle {
            color: Theme.background
        }

        // Made afresh at every opening, so the sheet starts from its first values each time.
        Loader {
            id: sheetContent
            anchors.fill: parent
        }

        onAboutToShow: sheetContent.setSource("SettingsView.qml", { appState: root.appState })
        onClosed: sheetContent.source = ""

        Connections {
            target: sheetContent.item
            ignoreUnknownSignals: true

            function onCloseRequested() {
                settingsSheet.close()
            }
        }
    }
}
