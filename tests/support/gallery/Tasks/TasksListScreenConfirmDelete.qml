import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// "删除任务" chosen on a row with a long title: the confirmation over the list.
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
                { id: "t1", title: "回复房东关于续租合同中维修责任划分的邮件，并附上上次维修的发票照片" },
                { id: "t2", title: "预约体检" }
            ]
        })
    }

    TasksListScreen {
        id: screen
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.kind("inbox")
        Component.onCompleted: screen.deleteDialog.enter = null
    }

    // Once the page is in its window: a popup opens in a window only.
    Timer {
        running: true
        interval: 0
        onTriggered: screen.viewModel.requestDelete(0)
    }
}
