pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Checklists

// The "模板库" segment: header with the counts and two buttons, the notice, then a spinner until the
// first load ends, then the presets and the user's own templates, each card with "复制使用". It loads
// each time it comes into view, on a pull past the top of the list and on F5 / Ctrl+R (not while the
// spinner shows).
Item {
    id: root

    // The state it loads from; the gallery hands a filled view-model instead.
    property AppState appState
    // The tab's root: opens lists and switches segments.
    property ChecklistsRootViewModel navigator
    property ChecklistTemplatesViewModel viewModel: ChecklistTemplatesViewModel {
        appState: root.appState
    }
    readonly property alias useSheet: useSheet
    readonly property alias templateSheet: templateSheet

    objectName: "checklistTemplatesView"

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
        enabled: root.visible && !root.viewModel.loading
        onActivated: root.viewModel.startLoad()
    }

    Connections {
        target: root.viewModel

        function onSheetsChanged() {
            if (root.viewModel.showUse && !useSheet.opened)
                useSheet.open()
            if (root.viewModel.showNewTemplate && !templateSheet.opened)
                templateSheet.open()
        }

        function onOpenListRequested(id: int) {
            if (root.navigator)
                root.navigator.openList(id)
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        spacing: 0

        LMPageHeader {
            objectName: "checklistTemplatesHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 6
            title: "模板库"
            subtitle: root.viewModel.subtitle

            RowLayout {
                spacing: 14

                LMHeaderButton {
                    objectName: "checklistTemplatesHeader.mine"
                    symbol: "tray.full"
                    Accessible.name: "我的清单"
                    onClicked: {
                        if (root.navigator)
                            root.navigator.backToMine()
                    }
                }

                LMHeaderButton {
                    objectName: "checklistTemplatesHeader.add"
                    symbol: "plus"
                    Accessible.name: "新建模板"
                    onClicked: root.viewModel.newTemplate()
                }
            }
        }

        NoticeBanner {
            objectName: "checklistTemplatesNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.viewModel.notice.shown
            text: root.viewModel.notice.text
            isError: root.viewModel.notice.isError
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "checklistTemplatesSpinner"
                anchors.centerIn: parent
                visible: root.viewModel.loading
                running: root.viewModel.loading
            }

            ListView {
                id: list
                objectName: "checklistTemplatesList"
                anchors.fill: parent
                visible: !root.viewModel.loading
                clip: true
                model: root.viewModel.rows
                boundsBehavior: Flickable.DragOverBounds
                bottomMargin: 16

                readonly property bool pulledToRefresh: list.verticalOvershoot < -64

                onDragEnded: {
                    if (list.pulledToRefresh)
                        root.viewModel.startLoad()
                }

                delegate: TemplateRow {
                    width: ListView.view.width
                }

                LMSymbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    visible: list.verticalOvershoot < -8
                    symbol: "arrow.clockwise"
                    size: TextStyle.body
                    color: list.pulledToRefresh ? Theme.accent : Theme.textTertiary
                }
            }
        }
    }

    ChecklistUseTemplateSheet {
        id: useSheet
        model: root.viewModel.useSheet
        onClosed: root.viewModel.showUse = false
    }

    ChecklistTemplateSheet {
        id: templateSheet
        model: root.viewModel.templateSheet
        onClosed: root.viewModel.showNewTemplate = false
    }

    // One row of the list: a section's title, its empty text, or a template's card.
    component TemplateRow: Item {
        id: row

        required property int index
        required property string kind
        required property int templateId
        required property string icon
        required property string name
        required property string detail
        required property string notes
        required property var chips
        required property var chipColors

        readonly property bool isCard: row.kind === "preset" || row.kind === "template"

        objectName: row.isCard ? "templateCard." + row.name : ""
        implicitHeight: row.isCard ? card.implicitHeight + 8 : label.implicitHeight + (row.kind === "header" ? 22 : 12)

        Text {
            id: label
            x: 20
            width: parent.width - 40
            y: row.kind === "header" ? 16 : 4
            visible: !row.isCard
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption
            font.weight: row.kind === "header" ? Font.DemiBold : Font.Normal
            color: row.kind === "header" ? Theme.textSecondary : Theme.textTertiary
        }

        LMCard {
            id: card
            x: 12
            y: 4
            width: parent.width - 24
            visible: row.isCard

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    text: EmojiFont.shown(row.icon)
                    textFormat: Text.PlainText
                    font: EmojiFont.font(TextStyle.subheadline)
                }

                Text {
                    Layout.fillWidth: true
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.subheadline
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
            }

            Text {
                Layout.fillWidth: true
                text: row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }

            Text {
                Layout.fillWidth: true
                visible: row.notes !== ""
                text: row.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption
                color: Theme.textSecondary
            }

            // One line of chips; those past the card's edge are cut off, never wrapped.
            Item {
                Layout.fillWidth: true
                implicitHeight: chipRow.implicitHeight
                visible: row.chips.length > 0
                clip: true

                Row {
                    id: chipRow
                    spacing: 6

                    Repeater {
                        model: row.chips

                        LMTagChip {
                            required property string modelData
                            required property int index
                            text: modelData
                            tint: row.chipColors[index]
                        }
                    }
                }
            }

            T.AbstractButton {
                id: useButton
                objectName: "useTemplate." + row.name
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight + 4
                Accessible.name: "复制使用"
                onClicked: root.viewModel.useTemplate(row.templateId)

                contentItem: RowLayout {
                    spacing: 4

                    LMSymbol {
                        symbol: "plus.square.on.square"
                        size: TextStyle.caption
                        color: Theme.accent
                    }

                    Text {
                        text: "复制使用"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption
                        font.weight: Font.DemiBold
                        color: Theme.accent
                    }
                }

                LMFocusRing {}
            }
        }
    }

}
