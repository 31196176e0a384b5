import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// Switches off and on, one with a text too long for its row.
Rectangle {
    color: Theme.background
    implicitWidth: 390
    implicitHeight: page.implicitHeight + 32

    ColumnLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        LMSwitch {
            Layout.fillWidth: true
            text: "设置出发日期"
        }

        LMSwitch {
            Layout.fillWidth: true
            text: "设置返程日期"
            checked: true
        }

        LMSwitch {
            Layout.fillWidth: true
            text: "出发前一天晚上八点提醒我检查所有证件、充电器和药品是否已经装进随身背包"
            checked: true
        }
    }
}
