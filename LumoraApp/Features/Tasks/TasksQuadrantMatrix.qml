pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Tasks

// The quadrant list's body: importance from the top row down, urgency from the left column to the
// right, the tasks without a quadrant below. A tap on a task files it under the next quadrant; its
// context menu opens or deletes it through the matrix's host.
ColumnLayout {
    id: root

    required property TasksQuadrantMatrixModel matrix

    spacing: 10

    component MatrixRow: Item {
        id: matrixRow

        required property int index
        required property bool done
        required property string title
        required property string dateLabel
        required property bool overdue
        required property bool unsynced
        required property TasksQuadrantMatrixModel matrix
        required property TasksQuadrantMatrixCell cell

        objectName: "matrixRow"
        Layout.fillWidth: true
        implicitHeight: line.implicitHeight + 6
        activeFocusOnTab: true

        Keys.onReturnPressed: matrixRow.matrix.cycle(matrixRow.cell, matrixRow.index)
        Keys.onSpacePressed: matrixRow.matrix.cycle(matrixRow.cell, matrixRow.index)
        Keys.onMenuPressed: menu.popup(matrixRow, 0, matrixRow.height)

        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 4
            visible: matrixRow.activeFocus
            color: "transparent"
            border.color: Theme.accent
            border.width: 1.5
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    menu.popup()
                else
                    matrixRow.matrix.cycle(matrixRow.cell, matrixRow.index)
            }
            onPressAndHold: menu.popup()
        }

        RowLayout {
            id: line
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            LMSymbol {
                symbol: matrixRow.done ? "checkmark.circle.fill" : "circle"
                size: 12
                color: matrixRow.done ? Theme.income : Theme.textTertiary
            }

            LMText {
                objectName: "matrixRowTitle"
                Layout.fillWidth: true
                text: matrixRow.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.caption
                color: Theme.text
            }

            LMText {
                objectName: "matrixRowUnsynced"
                visible: matrixRow.unsynced
                text: "未同步"
                font.pixelSize: TextStyle.caption2
                color: Theme.warning
            }

            LMText {
                objectName: "matrixRowDate"
                visible: matrixRow.dateLabel !== ""
                text: matrixRow.dateLabel
                font.pixelSize: TextStyle.caption2
                color: matrixRow.overdue ? Theme.expense : Theme.textTertiary
            }
        }

        TaskListRowMenu {
            id: menu
            onOpenRequested: matrixRow.matrix.open(matrixRow.cell, matrixRow.index)
            onDeleteRequested: matrixRow.matrix.requestDelete(matrixRow.cell, matrixRow.index)
        }
    }

    component Cell: LMCard {
        id: card

        required property TasksQuadrantMatrixModel matrix
        required property TasksQuadrantMatrixCell cell

        objectName: "matrixCell"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Rectangle {
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: QuadrantStyle.color(card.cell.quadrant)
            }

            LMText {
                objectName: "matrixCellTitle"
                Layout.fillWidth: true
                text: card.cell.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                color: Theme.text
            }

            LMText {
                objectName: "matrixCellCount"
                text: card.cell.count
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }

        LMText {
            Layout.fillWidth: true
            text: card.cell.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        LMText {
            visible: card.cell.count === 0
            text: "—"
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        Repeater {
            model: card.cell.rows

            MatrixRow {
                matrix: card.matrix
                cell: card.cell
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        LMText {
            text: "← 不紧急"
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        Item {
            Layout.fillWidth: true
        }

        LMText {
            text: "紧急 →"
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Cell {
            matrix: root.matrix
            cell: root.matrix.q2Cell
        }

        Cell {
            matrix: root.matrix
            cell: root.matrix.q1Cell
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Cell {
            matrix: root.matrix
            cell: root.matrix.q4Cell
        }

        Cell {
            matrix: root.matrix
            cell: root.matrix.q3Cell
        }
    }

    Cell {
        matrix: root.matrix
        cell: root.matrix.noQuadrantCell
    }

    LMText {
        Layout.fillWidth: true
        Layout.topMargin: 2
        text: "提示：点任务可切换象限（重要 / 紧急两根轴一起改）"
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption2
        color: Theme.textTertiary
    }
}
