pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State

// The signed-in user's screen: the sync banner above the five tools, a settings button floating in the
// top trailing corner over everything (every page's header keeps that corner free with an
// LMSettingsCorner), and the settings sheet.
Rectangle {
    id: root

    required property AppState appState

    objectName: "mainTabView"
    color: Theme.background

    // Outside the layout, so that its height follows what it shows: a layout leaves a hidden item
    // at its last height, and the settings button below would keep the room of a banner gone.
    LMSyncBanner {
        id: banner
        objectName: "syncBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        syncState: root.appState.syncStatus
        message: root.appState.syncMessage
        canRetry: true
        onRetryClicked: root.appState.startRefresh()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        spacing: 0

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
                    required property string screen

                    objectName: "tabPage"

                    // By file, with the state handed over: a bound component cannot be loaded here.
                    Loader {
                        id: feature
                        anchors.fill: parent
                        Component.onCompleted: feature.setSource(page.screen, { appState: root.appState })
                    }
                }
            }
        }

        // The bar fills the width; its items stay together in the middle of a wide window.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabBar.implicitHeight
            color: Theme.surface

            LMDivider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
            }

            TabBar {
                id: tabBar
                objectName: "tabBar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Metrics.contentMaxWidth)
                spacing: 0
                background: Item {}

                Repeater {
                    id: tabs

                    model: ListModel {
                        ListElement {
                            label: "任务"
                            symbol: "checkmark.circle"
                            screen: "qrc:/qt/qml/Lumora/Tasks/TasksRootView.qml"
                        }
                        ListElement {
                            label: "账本"
                            symbol: "yensign.circle"
                            screen: "qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"
                        }
                        ListElement {
                            label: "保险"
                            symbol: "shield"
                            screen: "qrc:/qt/qml/Lumora/Insurance/InsuranceRootView.qml"
                        }
                        ListElement {
                            label: "收藏"
                            symbol: "bookmark"
                            screen: "qrc:/qt/qml/Lumora/Bookmarks/BookmarksRootView.qml"
                        }
                        ListElement {
                            label: "清单"
                            symbol: "list.bullet.clipboard"
                            screen: "qrc:/qt/qml/Lumora/Checklists/ChecklistsRootView.qml"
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
    }

    // Below the banner while it shows, so that its "重试" stays within reach.
    T.AbstractButton {
        objectName: "settingsButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: Metrics.settingsButtonTop + banner.height
        anchors.rightMargin: Metrics.settingsButtonTrailing
        padding: 8
        implicitWidth: Metrics.settingsButtonSize
        implicitHeight: Metrics.settingsButtonSize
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

        LMFocusRing {}
    }

    LMSheet {
        id: settingsSheet
        objectName: "settingsSheet"
        title: "设置"
        trailingText: "完成"
        onTrailingClicked: settingsSheet.close()
        content: Component {
            SettingsView {
                appState: root.appState
                onCloseRequested: settingsSheet.close()
            }
        }
    }
}
