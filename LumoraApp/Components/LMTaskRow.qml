import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// One task in a list. The row only shows what it is given: the view-model works out the date label
// and whether it is overdue. A tap on the circle asks to toggle the task; a tap anywhere else on the
// row, gaps included, asks to open it.
Item {
    id: root

    property string title
    property string projectName
    property bool done: false
    // "今天", "明天", "昨天" or month/day; shown only while the task is open.
    property string dateLabel
    property bool overdue: false
    property var tags: []
    // "Q1" to "Q4", or empty for a task without a quadrant.
    property string quadrant

    signal toggleRequested
    signal tapped

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    MouseArea {
        objectName: "taskRowArea"
        anchors.fill: parent
        onClicked: root.tapped()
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
            symbol: root.done ? "checkmark.circle.fill" : "circle"
            size: 19
            color: root.done ? Theme.income : Theme.textTertiary

            MouseArea {
                anchors.fill: parent
                onClicked: root.toggleRequested()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            Text {
                objectName: "taskRowTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                font.strikeout: root.done
                color: root.done ? Theme.textTertiary : Theme.text
            }

            RowLayout {
                spacing: 6

                Text {
                    objectName: "taskRowProject"
                    visible: root.projectName !== ""
                    text: root.projectName
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }

                Text {
                    objectName: "taskRowDate"
                    visible: root.dateLabel !== "" && !root.done
                    text: root.dateLabel
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption2
                    color: root.overdue ? Theme.expense : Theme.textTertiary
                }

                Repeater {
                    model: root.tags.slice(0, 3)

                    LMTagChip {
                        required property string modelData
                        objectName: "taskRowTag"
                        text: modelData
                    }
                }

                Rectangle {
                    objectName: "taskRowQuadrant"
                    visible: root.quadrant !== ""
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: QuadrantStyle.color(root.quadrant)
                }
            }
        }
    }
}
