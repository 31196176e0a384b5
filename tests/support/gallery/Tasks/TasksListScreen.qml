import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// 今天 in groups: a sequential project in an area with a colour, a parallel one in an area without,
// an archived project, a project the document lacks, and the inbox last; long names, many tags,
// overdue rows, markup in a title and a task the server has not numbered yet.
Item {
    implicitWidth: 390
    implicitHeight: 960

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({
            areas: [{ id: "a1", name: "工作", color: "#5B8DEF" }, { id: "a2", name: "家里", color: "" }],
            projects: [
                { id: "p1", name: "年度述职报告与下一年度工作计划（第三版修订稿，需部门负责人签字）", kind: "sequential", areaId: "a1" },
                { id: "p2", name: "装修新家", kind: "parallel", areaId: "a2" },
                { id: "p3", name: "去年的展会", archived: true }
            ],
            tasks: [
                { id: "t1", title: "整理第一季度客户回访记录并汇总成表格发给部门负责人审阅", projectId: "p1", inToday: true,
                  when: "2026-03-13T17:00:00.000000", tags: ["工作", "客户", "季度", "多余"], importance: "high", urgency: "high" },
                { id: "t2", title: "准备述职幻灯片", projectId: "p1", when: "2026-03-14T09:00:00.000000" },
                { id: "t3", title: "挑选客厅瓷砖", projectId: "p2", when: "2026-03-14T18:00:00.000000", importance: "high", urgency: "low" },
                { id: "t4", title: "归档展会合同", projectId: "p3", inToday: true },
                { id: "t5", title: "给物业打电话", projectId: "p_gone", inToday: true },
                { id: "t6", title: "买菜 <b>不是粗体</b>", inToday: true },
                { id: "", title: "刚记下的想法", inToday: true }
            ]
        })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.kind("today")
    }
}
