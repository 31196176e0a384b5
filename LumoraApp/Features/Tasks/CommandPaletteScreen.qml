pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The content of the search sheet: a search bar over one sectioned list. picked(route) reports the
// entry the user chose; closing the sheet and navigating is the host's.
Rectangle {
    id: root

    required property AppState appState
    // The typed text; the sheet opens with none.
    property alias query: viewModel.query

    signal picked(var route)

    objectName: "commandPaletteScreen"
    color: Theme.background
    implicitWidth: 390
    implicitHeight: 600

    CommandPaletteViewModel {
        id: viewModel
        appState: root.appState
        onPicked: route => root.picked(route)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: searchBar.implicitHeight + 20
            color: Theme.surfaceAlt

            RowLayout {
                id: searchBar
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 8

                LMSymbol {
                    symbol: "magnifyingglass"
                    color: Theme.textTertiary
                }

                TextField {
                    id: queryField
                    objectName: "paletteQuery"
                    Layout.fillWidth: true
                    padding: 0
                    text: viewModel.query
                    placeholderText: "搜索任务 / 项目 / Area"
                    placeholderTextColor: Theme.textTertiary
                    font.pixelSize: TextStyle.body
                    color: Theme.text
                    selectionColor: Theme.accent
                    selectedTextColor: "white"
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    background: null
                    onTextEdited: viewModel.query = text
                }

                T.AbstractButton {
                    objectName: "paletteClear"
                    visible: viewModel.query !== ""
                    implicitWidth: implicitContentWidth
                    implicitHeight: implicitContentHeight
                    Accessible.name: "清除"
                    contentItem: LMSymbol {
                        symbol: "xmark.circle.fill"
                        color: Theme.textTertiary
                    }
                    onClicked: viewModel.query = ""

                    LMFocusRing {}
                }
            }
        }

        LMText {
            objectName: "paletteNoMatch"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: viewModel.showsNoMatch
            text: "没有匹配的结果"
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        ListView {
            id: list
            objectName: "paletteList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: viewModel.entries
            // Scrolling puts the keyboard away at once.
            onMovementStarted: queryField.focus = false

            ScrollIndicator.vertical: ScrollIndicator {}

            // Each section's header stands above its first entry.
            delegate: ColumnLayout {
                id: entry

                required property int index
                required property string header
                required property string symbol
                required property string title
                required property string subtitle
                required property bool unsynced

                width: ListView.view.width
                spacing: 0

                LMText {
                    objectName: "paletteSection"
                    Layout.fillWidth: true
                    visible: entry.header !== ""
                    leftPadding: 16
                    topPadding: 14
                    bottomPadding: 4
                    text: entry.header
                    font.pixelSize: TextStyle.footnote
                    font.weight: Font.DemiBold
                    color: Theme.textSecondary
                }

                T.AbstractButton {
                    id: button
                    objectName: "paletteEntry"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: viewModel.select(entry.index)

                    background: Rectangle {
                        color: button.pressed ? Theme.surfaceAlt : "transparent"
                    }

                    contentItem: RowLayout {
                        spacing: 10

                        LMSymbol {
                            Layout.preferredWidth: 20
                            symbol: entry.symbol
                            size: 13
                            color: Theme.accent
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1

                            LMText {
                                objectName: "paletteEntryTitle"
                                Layout.fillWidth: true
                                text: entry.title
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.subheadline
                                color: Theme.text
                            }

                            RowLayout {
                                Layout.fillWidth: true
                                visible: entry.subtitle !== "" || entry.unsynced
                                spacing: 6

                                LMText {
                                    objectName: "paletteEntrySubtitle"
                                    Layout.fillWidth: entry.subtitle !== ""
                                    visible: entry.subtitle !== ""
                                    text: entry.subtitle
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.caption2
                                    color: Theme.textTertiary
                                }

                                LMText {
                                    objectName: "paletteEntryUnsynced"
                                    visible: entry.unsynced
                                    text: "未同步"
                                    font.pixelSize: TextStyle.caption2
                                    color: Theme.warning
                                }
                            }
                        }
                    }

                    LMFocusRing {}
                }
            }
        }
    }
}
