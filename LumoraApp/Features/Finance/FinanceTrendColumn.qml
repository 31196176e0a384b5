import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// One month of the trend chart: the income and the expense bar side by side on a common floor, then
// the month's label. The bars' heights come worked out with the month.
ColumnLayout {
    id: root

    property trendMonth month
    property real chartHeight: 68

    spacing: 4

    Item {
        Layout.fillWidth: true
        implicitHeight: root.chartHeight

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            spacing: 2

            Rectangle {
                objectName: "trendIncomeBar"
                anchors.bottom: parent.bottom
                width: 9
                height: root.month.incomeHeight
                radius: 2
                color: Theme.income
            }

            Rectangle {
                objectName: "trendExpenseBar"
                anchors.bottom: parent.bottom
                width: 9
                height: root.month.expenseHeight
                radius: 2
                color: Theme.expense
            }
        }
    }

    LMText {
        objectName: "trendLabel"
        Layout.alignment: Qt.AlignHCenter
        text: root.month.label
        font.pixelSize: 9
        color: Theme.textTertiary
    }
}
