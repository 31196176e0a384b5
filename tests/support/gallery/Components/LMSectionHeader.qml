import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

Rectangle {
    color: Theme.background
    implicitHeight: page.implicitHeight + 32

    ColumnLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 16

        LMSectionHeader {
            Layout.fillWidth: true
            title: "最近流水"
            actionTitle: "查看全部"
            hasAction: true
        }

        LMSectionHeader {
            Layout.fillWidth: true
            title: "只有标题"
        }

        LMSectionHeader {
            Layout.fillWidth: true
            title: "有操作文字但没有操作"
            actionTitle: "不会显示"
        }
    }
}
