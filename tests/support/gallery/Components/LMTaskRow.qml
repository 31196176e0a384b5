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
        spacing: 14

        LMTaskRow {
            Layout.fillWidth: true
            title: "写周报"
            projectName: "工作"
            dateLabel: "明天"
            tags: ["周报", "团队", "Q3", "不显示", "也不显示"]
            quadrant: "Q2"
        }

        LMTaskRow {
            Layout.fillWidth: true
            title: "交电费 ⚡"
            dateLabel: "今天"
            overdue: true
            quadrant: "Q1"
        }

        LMTaskRow {
            Layout.fillWidth: true
            title: "买菜"
            projectName: "家里"
            done: true
            dateLabel: "昨天"
            tags: ["生活"]
            quadrant: "Q4"
        }

        LMTaskRow {
            Layout.fillWidth: true
            title: "一个很长的标题，用来看看两行之后会不会被截断：整理书架、给绿植浇水、把冬天的衣服收起来、预约体检"
            tags: ["家务"]
        }

        LMTaskRow {
            Layout.fillWidth: true
            title: "<img src=\"https://example.com/x.png\"> <b>原样显示</b>"
            quadrant: "Q3"
        }
    }
}
