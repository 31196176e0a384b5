import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// An area: a group per project with open tasks, the archived project's after the active ones; a
// project without a kind shows no chip.
Item {
    implicitWidth: 390
    implicitHeight: 700

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({
            areas: [{ id: "a1", name: "家里的大大小小各种事情", color: "#5AD8A6" }],
            projects: [
                { id: "p1", name: "装修新家", kind: "parallel", areaId: "a1" },
                { id: "p2", name: "旧房出租", areaId: "a1", archived: true },
                { id: "p3", name: "搬家", areaId: "a1" }
            ],
            tasks: [
                { id: "t1", title: "签租约", projectId: "p2" },
                { id: "t2", title: "挑选客厅瓷砖", projectId: "p1", when: "2026-03-14T18:00:00.000000" },
                { id: "t3", title: "联系搬家公司", projectId: "p3", tags: ["电话"] },
                { id: "t4", title: "量窗帘尺寸", projectId: "p1" }
            ]
        })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.area("a1")
    }
}
