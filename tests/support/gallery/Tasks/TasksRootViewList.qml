import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The tasks tab with the inbox pushed above the sidebar: the back button at the leading end of the bar.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        themeMode: Theme.mode
        document: JSON.stringify({
            areas: [{ id: "a1", name: "工作与学习（长期规划区域）", color: "#B6D2DE" }, { id: "a2", name: "家里" }],
            projects: [{ id: "p1", name: "第四季度经营数据复盘与明年预算编制", areaId: "a1", kind: "sequential" },
                       { id: "p2", name: "装修", areaId: "a2" }],
            tasks: [{ id: "t1", title: "整理第四季度各事业部的经营数据，并在周五前交给财务部门核对", projectId: "p1",
                      when: "2026-03-14T07:00:00.000Z", importance: "high", urgency: "high", tags: ["工作", "财务"],
                      notes: "先从系统导出原始数据，再按事业部拆分。",
                      checklist: [{ id: "c_00000001", title: "导出原始数据", completed: true },
                                  { id: "c_00000002", title: "按事业部拆分", completed: false }] },
                    { id: "t2", title: "买菜", when: "2026-03-14T10:00:00.000Z" },
                    { id: "t3", title: "交房租", projectId: "p2", when: "2026-03-15T07:00:00.000Z", tags: ["家"],
                      importance: "high", urgency: "low" },
                    { id: "t4", title: "读完《置身事内》", completedAt: "2026-03-10T08:00:00.000Z" }],
            categories: [], accounts: [], transactions: [], budgets: []
        })
    }

    TasksRootView {
        id: rootView
        anchors.fill: parent
        appState: fixture.appState

        // Without the stack's transitions, so the page shows where it rests.
        Component.onCompleted: {
            rootView.stack.pushEnter = null
            rootView.stack.pushExit = null
            rootView.sidebar.viewModel.openView(1)
        }
    }
}
