import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The edit sheet editing a sequential project of an area.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        themeMode: Theme.mode
        document: JSON.stringify({
            areas: [{id: "a1", name: "工作", color: "#B6D2DE"}, {id: "a2", name: "家里"},
                    {id: "a3", name: "一个名字特别长特别长的区域，看看它怎样截断", color: "#ECC2AC"},
                    {id: "a4", name: "旧区域", archived: true}],
            projects: [{id: "p1", name: "季度汇报", areaId: "a1", kind: "sequential"},
                       {id: "p2", name: "旧项目", areaId: "a1", archived: true},
                       {id: "p3", name: "装修", areaId: "a2"},
                       {id: "p4", name: "一个名字特别长特别长的项目，看看它在列表里怎样截断", areaId: "a3"},
                       {id: "p5", name: "搬家", areaId: "a4"}, {id: "p6", name: "杂事"}],
            tasks: [{id: "t1", title: "写周报", projectId: "p1"}, {id: "t2", title: "交周报", projectId: "p1",
                     completedAt: "2026-03-01T08:00:00.000Z"}]
        })
    }

    TasksSidebarScreen {
        id: sidebar
        anchors.fill: parent
        appState: fixture.appState
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in, so that
    // the picture is of the opened sheet.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sidebar.editSheet.sheet.enter = null
            sidebar.viewModel.toggleArea(0); sidebar.viewModel.editRow(2)
        }
    }
}
