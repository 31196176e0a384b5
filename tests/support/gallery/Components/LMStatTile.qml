import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

Rectangle {
    color: Theme.background
    implicitHeight: page.implicitHeight + 32

    GridLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        columns: 2
        columnSpacing: 12
        rowSpacing: 12

        LMStatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            label: "本月支出"
            value: "¥3,280.50"
            tint: Theme.expense
            caption: "比上月少 12%"
        }

        LMStatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            label: "本月收入"
            value: "¥12,000.00"
            tint: Theme.income
        }

        LMStatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            label: "净资产"
            value: "¥1,234,567,890.12"
            caption: "长数值会缩小到 60% 再截断"
        }

        LMStatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            label: "待办"
            value: "8"
        }
    }
}
