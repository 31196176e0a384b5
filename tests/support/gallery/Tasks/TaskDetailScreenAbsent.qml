import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// The editor of a task that no longer exists (deleted, or an id the document does not hold).
Item {
    implicitWidth: 390
    implicitHeight: screen.implicitHeight

    GalleryAppState {
        id: fixture
        signedIn: true
        demoData: true
    }

    TaskDetailScreen {
        id: screen
        anchors.fill: parent
        appState: fixture.appState
        taskId: "t_GONE0001"
    }
}
