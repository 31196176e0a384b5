import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// 收件箱: one card, a divider between rows and none after the last; two tasks not numbered yet.
Item {
    implicitWidth: 390
    implicitHeight: 640

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({
            areas: [], projects: [],
            tasks: [
                { id: "t1", title: "回复房东关于续租合同中维修责任划分的邮件", when: "2026-03-13T10:00:00.000000", tags: ["家"] },
                { id: "t2", title: "预约体检", when: "2026-03-16T09:00:00.000000" },
                { id: "", title: "想一想周末去哪" },
                { id: "", title: "" },
                { id: "t3", title: "买电池" }
            ]
        })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.kind("inbox")
    }
}
