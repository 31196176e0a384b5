pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Tasks

// One task in a list. The row only lays out what its content says (a TaskRowContent made in C++
// from the task and the current instant) and the project name its list gives. A tap on the circle
// asks to toggle the task; a tap anywhere else on the row, gaps included, asks to open it. A task the
// server has not numbered yet says so, and its circle is drawn disabled and takes taps without asking.
// A right click or a long press on the row asks for its context menu.
Item {
    id: root

    property taskRowContent content
    property string projectName

    signal toggleRequested
    signal tapped
    signal menuRequested

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    MouseArea {
        objectName: "taskRowArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.menuRequested()
            else
                root.tapped()
        }
        // Handled here, so the release after a long press is no tap.
        onPressAndHold: root.menuRequested()
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 10

        LMSymbol {
            objectName: "taskRowToggle"
            Layout.alignment: Qt.AlignTop
            symbol: root.content.finished ? "checkmark.circle.fill" : "circle"
            size: 19
            color: root.content.finished ? Theme.income : Theme.textTertiary
            opacity: root.content.unsynced ? 0.4 : 1

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (!root.content.unsynced)
                        root.toggleRequested()
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            Text {
                id: title
                objectName: "taskRowTitle"
                Layout.fillWidth: true
                text: root.content.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                color: root.content.finished ? Theme.textTertiary : Theme.text

                LMStrikeThrough {
                    struck: root.content.finished
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                // A long project name gives way to the rest of the line.
                Text {
                    objectName: "taskRowProject"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    visible: root.projectName !== ""
                    text: root.projectName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }

                Text {
                    objectName: "taskRowDate"
                    visible: root.content.dateLabel !== ""
                    text: root.content.dateLabel
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption2
                    color: root.content.overdue ? Theme.expense : Theme.textTertiary
                }

                Text {
                    objectName: "taskRowUnsynced"
                    visible: root.content.unsynced
                    text: "未同步"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption2
                    color: Theme.warning
                }

                Repeater {
                    model: root.content.tags

                    LMTagChip {
                        required property string modelData
                        objectName: "taskRowTag"
                        text: modelData
                    }
                }

                Rectangle {
                    objectName: "taskRowQuadrant"
                    visible: root.content.quadrant !== ""
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: QuadrantStyle.color(root.content.quadrant)
                }
            }
        }
    }
}
