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
        spacing: 12

        TasksScopePicker {
            Layout.fillWidth: true
            title: "项目"
            options: [{ id: "", label: "收件箱（无项目）" }, { id: "p1", label: "工作 / 季度报告" },
                { id: "p2", label: "家庭 / 厨房改造" }]
            selection: "p1"
        }

        TasksScopePicker {
            Layout.fillWidth: true
            title: "所属区域"
            options: [{ id: "a1", label: "一个名字很长很长的区域 / 一个名字同样很长很长很长很长的项目" }]
            selection: "a1"
        }

        // A selection that no option has, such as a project archived meanwhile, shows nothing.
        TasksScopePicker {
            Layout.fillWidth: true
            title: "项目"
            options: [{ id: "p1", label: "工作 / 季度报告" }]
            selection: "p_archived"
        }
    }
}
