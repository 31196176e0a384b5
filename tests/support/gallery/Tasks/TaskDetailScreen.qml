import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// The editor of a task with everything set, in a project of an area, with long texts.
Item {
    implicitWidth: 390
    implicitHeight: screen.implicitHeight

    GalleryAppState {
        id: fixture
        signedIn: true
        document: JSON.stringify({
            areas: [{ id: "a1", name: "工作与学习（长期规划区域）" }],
            projects: [{ id: "p1", name: "第四季度经营数据复盘与明年预算编制", areaId: "a1" },
                       { id: "p2", name: "杂项" }],
            tasks: [{
                id: "t1",
                title: "整理第四季度各事业部的经营数据，并在周五前交给财务部门核对",
                projectId: "p1",
                when: "2026-12-17T01:00:00.000Z",
                deadline: "2026-12-19T10:00:00.000Z",
                importance: "high",
                urgency: "high",
                evening: true,
                inToday: true,
                tags: ["工作", "#重要", "财务部门的季度复盘", "Q4"],
                notes: "先从系统导出原始数据，再按事业部拆分。\n注意：<b>不要</b>把未审计的数字发给外部。\n"
                       + "附件放在共享盘的“季度复盘”文件夹里，命名按照“部门-月份”的格式，方便财务同事逐项核对和追溯。",
                checklist: [{ id: "c_00000001", title: "导出原始数据", completed: true },
                            { id: "c_00000002", title: "按事业部拆分，并与上季度的同口径数据做对比，标出变化超过百分之十的项目", completed: false },
                            { id: "c_00000003", title: "<img src=x>", completed: false }]
            }],
            categories: [], accounts: [], transactions: [], budgets: []
        })
    }

    TaskDetailScreen {
        id: screen
        anchors.fill: parent
        appState: fixture.appState
        taskId: "t1"
    }
}
