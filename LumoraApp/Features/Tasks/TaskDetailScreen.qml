pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The editor of one task: every field on one scrolling page, each change written by the view-model's
// rules. Open a numbered task with `taskId`, any task with editor.setRoute() from C++. Whoever takes
// the page off the navigation stack (or switches away from the tab) calls disappeared(), so what was
// typed is written.
Rectangle {
    id: root

    required property AppState appState
    property string taskId
    readonly property TaskDetailViewModel viewModel: editor

    signal quickEntry
    signal search

    function disappeared() {
        editor.disappeared();
    }

    objectName: "taskDetailScreen"
    color: Theme.background
    implicitWidth: 390
    implicitHeight: bar.implicitHeight + page.implicitHeight + 24

    TaskDetailViewModel {
        id: editor
        appState: root.appState
        taskId: root.taskId
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.caption
        color: Theme.textTertiary
    }

    component SymbolButton: T.AbstractButton {
        id: symbolButton
        property string symbol
        property real size: TextStyle.caption2
        property color tint: Theme.textTertiary
        padding: 2
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: LMSymbol {
            symbol: symbolButton.symbol
            size: symbolButton.size
            color: symbolButton.tint
        }

        LMFocusRing {}
    }

    component FlagSwitch: LMSwitch {
        Layout.fillWidth: true
        padding: 6
        spacing: 6
        indicatorLeading: true
        textSize: TextStyle.body
        knobOutlined: true
    }

    component AddRow: RowLayout {
        id: addRow
        property string label
        property string text
        property string fieldName
        signal edited(string text)
        signal submitted

        Layout.fillWidth: true
        spacing: 8

        LMField {
            objectName: addRow.fieldName
            Layout.fillWidth: true
            label: addRow.label
            text: addRow.text
            onTextEdited: addRow.edited(text)
            onAccepted: addRow.submitted()
        }

        SymbolButton {
            objectName: addRow.fieldName + ".add"
            Layout.alignment: Qt.AlignBottom
            Layout.bottomMargin: 8
            symbol: "plus.circle.fill"
            size: TextStyle.title3
            tint: Theme.accent
            onClicked: addRow.submitted()
        }
    }

    RowLayout {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 14
        anchors.rightMargin: 8
        height: implicitHeight

        Item {
            Layout.fillWidth: true
        }

        TasksToolbarItems {
            onQuickEntry: root.quickEntry()
            onSearch: root.search()
        }

        LMSettingsCorner {}
    }

    Flickable {
        id: scroller
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: page.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: page
            x: (scroller.width - width) / 2
            y: 12
            width: Math.min(scroller.width, Metrics.contentMaxWidth) - 28
            spacing: 14

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                LMPageHeader {
                    objectName: "taskDetailHeader"
                    Layout.fillWidth: true
                    title: editor.taskTitle
                    subtitle: editor.pathLabel
                }

                Text {
                    objectName: "taskDetailUnsynced"
                    visible: editor.unsynced
                    text: "未同步"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption2
                    color: Theme.warning
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Heading {
                        text: "标题"
                    }

                    TextField {
                        objectName: "taskDetailTitle"
                        Layout.fillWidth: true
                        text: editor.title
                        placeholderText: "任务标题"
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 9
                        bottomPadding: 9
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Theme.text
                        placeholderTextColor: Theme.textTertiary
                        selectionColor: Theme.accent
                        selectedTextColor: "white"
                        inputMethodHints: Qt.ImhNoAutoUppercase
                        background: Rectangle {
                            radius: 9
                            color: Theme.surfaceAlt
                        }
                        onTextEdited: editor.title = text
                        onAccepted: editor.commitTitle()
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                TasksScopePicker {
                    objectName: "taskDetailProject"
                    Layout.fillWidth: true
                    title: "项目"
                    selection: editor.projectId
                    options: editor.projectOptions
                    onActivated: optionId => editor.selectProject(optionId)
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Heading {
                        text: "象限"
                    }

                    GridLayout {
                        Layout.fillWidth: true
                        columns: 3
                        columnSpacing: 6
                        rowSpacing: 6

                        Repeater {
                            model: ["Q1", "Q2", "Q3", "Q4", ""]

                            T.AbstractButton {
                                id: quadrantButton

                                required property string modelData
                                readonly property bool selected: modelData === editor.currentQuadrant
                                readonly property color tint: QuadrantStyle.color(modelData)

                                objectName: "taskDetailQuadrant" + (modelData !== "" ? modelData : "None")
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.minimumWidth: 10
                                topPadding: 7
                                bottomPadding: 7
                                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                Accessible.name: QuadrantStyle.label(modelData)

                                contentItem: ColumnLayout {
                                    spacing: 2

                                    Text {
                                        Layout.alignment: Qt.AlignHCenter
                                        text: quadrantButton.modelData !== "" ? quadrantButton.modelData : "—"
                                        textFormat: Text.PlainText
                                        font.pixelSize: TextStyle.caption
                                        font.weight: Font.DemiBold
                                        color: quadrantButton.selected ? quadrantButton.tint : Theme.textSecondary
                                    }

                                    Text {
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        text: QuadrantStyle.label(quadrantButton.modelData)
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        fontSizeMode: Text.HorizontalFit
                                        font.pixelSize: 9
                                        minimumPixelSize: 6
                                        elide: Text.ElideRight
                                        color: quadrantButton.selected ? quadrantButton.tint : Theme.textSecondary
                                    }
                                }

                                background: Rectangle {
                                    radius: 8
                                    color: quadrantButton.selected
                                           ? Qt.rgba(quadrantButton.tint.r, quadrantButton.tint.g,
                                                     quadrantButton.tint.b, 0.2)
                                           : Theme.surfaceAlt
                                }

                                onClicked: editor.chooseQuadrant(modelData)

                                LMFocusRing {
                                    radius: 11
                                }
                            }
                        }
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true

                        Heading {
                            Layout.fillWidth: true
                            text: "时间"
                        }

                        LMLinkButton {
                            objectName: "taskDetailWhenButton"
                            horizontalPadding: 0
                            verticalPadding: 4
                            text: editor.hasWhen ? "清除时间" : "设置时间"
                            onClicked: editor.hasWhen ? editor.clearWhen() : editor.setWhenToday()
                        }
                    }

                    LMDateTimeField {
                        objectName: "taskDetailWhen"
                        visible: editor.hasWhen
                        label: "计划时间"
                        value: editor.whenDate
                        onEdited: value => editor.setWhenDate(value)
                    }

                    LMDivider {
                        Layout.fillWidth: true
                        opacity: 0.4
                    }

                    RowLayout {
                        Layout.fillWidth: true

                        Heading {
                            Layout.fillWidth: true
                            text: "截止"
                        }

                        LMLinkButton {
                            objectName: "taskDetailDeadlineButton"
                            horizontalPadding: 0
                            verticalPadding: 4
                            text: editor.hasDeadline ? "清除截止" : "设置截止"
                            onClicked: editor.hasDeadline ? editor.clearDeadline() : editor.setDeadlineToday()
                        }
                    }

                    LMDateTimeField {
                        objectName: "taskDetailDeadline"
                        visible: editor.hasDeadline
                        label: "截止时间"
                        value: editor.deadlineDate
                        onEdited: value => editor.setDeadlineDate(value)
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Heading {
                        text: "标记"
                    }

                    FlagSwitch {
                        objectName: "taskDetailEvening"
                        text: "今晚"
                        checked: editor.evening
                        onToggled: editor.setEvening(checked)
                    }

                    FlagSwitch {
                        objectName: "taskDetailSomeday"
                        text: "日后"
                        checked: editor.someday
                        onToggled: editor.setSomeday(checked)
                    }

                    FlagSwitch {
                        objectName: "taskDetailInToday"
                        text: "加入今天"
                        checked: editor.inToday
                        onToggled: editor.setInToday(checked)
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Heading {
                        text: "标签"
                    }

                    Flow {
                        Layout.fillWidth: true
                        visible: tagRepeater.count > 0
                        spacing: 8

                        Repeater {
                            id: tagRepeater
                            model: editor.tags

                            Row {
                                id: tagRow
                                required property string tag
                                objectName: "taskDetailTag"
                                spacing: 3

                                LMTagChip {
                                    objectName: "taskDetailTagChip"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "#" + tagRow.tag
                                }

                                SymbolButton {
                                    objectName: "taskDetailTagRemove"
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "xmark.circle.fill"
                                    Accessible.name: "#" + tagRow.tag
                                    onClicked: editor.removeTag(tagRow.tag)
                                }
                            }
                        }
                    }

                    AddRow {
                        fieldName: "taskDetailNewTag"
                        label: "添加标签（回车确认）"
                        text: editor.newTag
                        onEdited: text => editor.newTag = text
                        onSubmitted: editor.addTag()
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Heading {
                        text: "备注"
                    }

                    TextArea {
                        objectName: "taskDetailNotes"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 88
                        text: editor.notes
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 9
                        bottomPadding: 9
                        font.pixelSize: TextStyle.body
                        color: Theme.text
                        selectionColor: Theme.accent
                        selectedTextColor: "white"
                        background: Rectangle {
                            radius: 9
                            color: Theme.surfaceAlt
                        }
                        onTextChanged: editor.notes = text
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Heading {
                        text: "子清单"
                    }

                    Repeater {
                        model: editor.checklist

                        RowLayout {
                            id: itemRow

                            required property string itemId
                            required property string title
                            required property bool completed

                            objectName: "taskDetailItem"
                            Layout.fillWidth: true
                            spacing: 8

                            SymbolButton {
                                objectName: "taskDetailItemToggle"
                                symbol: itemRow.completed ? "checkmark.circle.fill" : "circle"
                                size: TextStyle.body
                                tint: itemRow.completed ? Theme.income : Theme.textTertiary
                                Accessible.name: itemRow.title
                                onClicked: editor.toggleItem(itemRow.itemId)
                            }

                            Text {
                                objectName: "taskDetailItemTitle"
                                Layout.fillWidth: true
                                text: itemRow.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: TextStyle.subheadline
                                color: itemRow.completed ? Theme.textTertiary : Theme.text

                                LMStrikeThrough {
                                    struck: itemRow.completed
                                }
                            }

                            SymbolButton {
                                objectName: "taskDetailItemRemove"
                                symbol: "xmark.circle.fill"
                                size: TextStyle.body
                                Accessible.name: itemRow.title
                                onClicked: editor.removeItem(itemRow.itemId)
                            }
                        }
                    }

                    AddRow {
                        fieldName: "taskDetailNewItem"
                        label: "添加子项"
                        text: editor.newItem
                        onEdited: text => editor.newItem = text
                        onSubmitted: editor.addItem()
                    }
                }
            }

            LMCard {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    LMPrimaryButton {
                        objectName: "taskDetailCompletion"
                        Layout.fillWidth: true
                        text: editor.completionTitle
                        enabled: editor.canToggleCompletion
                        onClicked: editor.toggleCompleted()
                    }

                    T.AbstractButton {
                        id: deleteButton
                        objectName: "taskDetailDelete"
                        Layout.fillWidth: true
                        topPadding: 11
                        bottomPadding: 11
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        Accessible.name: "删除任务"

                        contentItem: RowLayout {
                            spacing: 6

                            Item {
                                Layout.fillWidth: true
                            }

                            LMSymbol {
                                symbol: "trash"
                                size: TextStyle.subheadline
                                color: Theme.expense
                            }

                            Text {
                                text: "删除任务"
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: Theme.expense
                            }

                            Item {
                                Layout.fillWidth: true
                            }
                        }

                        background: Rectangle {
                            radius: 10
                            color: deleteButton.pressed ? Theme.surfaceAlt : "transparent"
                        }

                        onClicked: deleteDialog.open()

                        LMFocusRing {
                            radius: 13
                        }
                    }
                }
            }
        }
    }

    LMConfirmDialog {
        id: deleteDialog
        title: "删除这个任务？"
        message: editor.deleteMessage
        onConfirmed: editor.deleteTask()
    }
}
