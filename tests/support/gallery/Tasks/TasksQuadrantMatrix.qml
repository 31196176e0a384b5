import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// 四象限: every cell, an empty one with its "—", an overdue and a later date, a long title, a task
// without a title, an odd axis text (Q4), one axis only (未分类) and a task not numbered yet.
Item {
    implicitWidth: 390
    implicitHeight: 760

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({
            areas: [], projects: [],
            tasks: [
                { id: "t1", title: "修复线上支付失败的问题并给受影响的用户发道歉邮件", importance: "high", urgency: "high",
                  when: "2026-03-14T09:00:00.000000" },
                { id: "t2", title: "交房租", importance: "high", urgency: "high", when: "2026-03-14T20:00:00.000000" },
                { id: "t3", title: "读完《深度工作》", importance: "high", urgency: "low", when: "2026-03-20T09:00:00.000000" },
                { id: "t4", title: "", importance: "high", urgency: "low" },
                { id: "t5", title: "整理相册", importance: "medium", urgency: "high" },
                { id: "t6", title: "买新拖鞋", importance: "low", urgency: "low" },
                { id: "t7", title: "想一个周末计划", importance: "high" },
                { id: "", title: "刚记下的想法" }
            ]
        })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.kind("quadrant")
    }
}
