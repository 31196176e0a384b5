import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// The editor of a completed task in a project without an area, with no tags and no sub-items.
Item {
    implicitWidth: 390
    implicitHeight: screen.implicitHeight

    GalleryAppState {
        id: fixture
        signedIn: true
        document: JSON.stringify({
            areas: [],
            projects: [{ id: "p2", name: "家里的事" }],
            tasks: [{ id: "t7", title: "交水电费", projectId: "p2", completedAt: "2026-12-16T12:00:00.000Z" }],
            categories: [], accounts: [], transactions: [], budgets: []
        })
    }

    TaskDetailScreen {
        id: screen
        anchors.fill: parent
        appState: fixture.appState
        taskId: "t7"
    }
}
