import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The sidebar with areas, the first one open: long names, an area without colour (its palette
// colour), a sequential and a parallel project, counts of every size.
Item {
    implicitWidth: 390
    implicitHeight: 1100

    GalleryAppState {
        id: fixture
        signedIn: true
        themeMode: Theme.mode
        document: JSON.stringify({
            areas: [{id: "a1", name: "工作", color: "#B6D2DE"},
                    {id: "a2", name: "家里和生活里那些说不清道不明的琐碎事情一大堆"},
                    {id: "a3", name: "学习", color: ""}, {id: "a4", name: "旧的", archived: true}],
            projects: [{id: "p1", name: "季度汇报", areaId: "a1", kind: "sequential"},
                       {id: "p2", name: "一个名字特别长特别长的项目，看看它在侧栏里怎样截断", areaId: "a1"},
                       {id: "p3", name: "装修", areaId: "a2", kind: "parallel"}],
            tasks: [{id: "t1", title: "写周报", projectId: "p1"}, {id: "t2", title: "交周报", projectId: "p1"},
                    {id: "t3", title: "买菜"}, {id: "t4", title: "读完", completedAt: "2026-03-01T08:00:00.000Z"},
                    {id: "t5", title: "改稿", projectId: "p2", someday: true}]
        })
    }

    TasksSidebarScreen {
        id: sidebar
        anchors.fill: parent
        appState: fixture.appState

        TasksToolbarItems {}

        Component.onCompleted: sidebar.viewModel.toggleArea(0)
    }
}
