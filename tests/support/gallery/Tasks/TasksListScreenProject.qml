import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// One sequential project with a long name: its one group, and its someday task too.
Item {
    implicitWidth: 390
    implicitHeight: 600

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({
            areas: [{ id: "a1", name: "工作", color: "#E89B3F" }],
            projects: [{ id: "p1", name: "年度述职报告与下一年度工作计划（第三版修订稿）", kind: "sequential", areaId: "a1" }],
            tasks: [
                { id: "t1", title: "收集各小组的季度数据", projectId: "p1", when: "2026-03-12T09:00:00.000000" },
                { id: "t2", title: "写初稿", projectId: "p1", when: "2026-03-15T09:00:00.000000", importance: "high", urgency: "low" },
                { id: "t3", title: "请同事审阅", projectId: "p1", someday: true },
                { id: "t4", title: "已交的旧稿", projectId: "p1", completedAt: "2026-03-01T08:00:00.000Z" }
            ]
        })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.project("p1")
    }
}
