import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Tasks
import Lumora.Gallery

// The rows are drawn as of noon on 14 March 2026 (see GalleryTaskRows).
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
            projectName: "工作"
            content: GalleryTaskRows.of({
                id: "t1",
                title: "写周报",
                when: "2026-03-15T09:00:00.000000",
                tags: ["周报", "团队", "Q3", "不显示", "也不显示"],
                importance: "high",
                urgency: "low"
            })
        }

        LMTaskRow {
            Layout.fillWidth: true
            content: GalleryTaskRows.of({
                id: "t2",
                title: "交电费 ⚡",
                when: "2026-03-14T11:59:00.000000",
                deadline: "2026-03-20T18:00:00.000000",
                importance: "high",
                urgency: "high"
            })
        }

        LMTaskRow {
            Layout.fillWidth: true
            projectName: "家里"
            content: GalleryTaskRows.of({
                id: "t3",
                title: "买菜",
                when: "2026-03-13T18:00:00.000000",
                completedAt: "2026-03-13T18:30:00.000000",
                tags: ["生活"],
                importance: "low",
                urgency: "low"
            })
        }

        LMTaskRow {
            Layout.fillWidth: true
            content: GalleryTaskRows.of({
                id: "t4",
                title: "一个很长的标题，用来看看两行之后会不会被截断：整理书架、给绿植浇水、把冬天的衣服收起来、预约体检",
                when: "2026-03-21T10:00:00.000000",
                tags: ["家务"]
            })
        }

        LMTaskRow {
            Layout.fillWidth: true
            content: GalleryTaskRows.of({
                id: "t5",
                title: "<img src=\"https://example.com/x.png\"> <b>原样显示</b>",
                when: "2026-03-14 10:00",
                importance: "low",
                urgency: "high"
            })
        }

        // Made on this device, not yet numbered by the server.
        LMTaskRow {
            Layout.fillWidth: true
            projectName: "工作"
            content: GalleryTaskRows.of({
                id: "",
                title: "刚录入的任务",
                when: "2026-03-15T09:00:00.000000",
                tags: ["周报"],
                importance: "high",
                urgency: "high"
            })
        }
    }
}
