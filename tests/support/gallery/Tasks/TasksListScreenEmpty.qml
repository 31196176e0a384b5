import QtQuick
import Lumora.Gallery
import Lumora.Tasks

// A route to a project the document does not hold: the fallback title, no subtitle, the empty state.
Item {
    implicitWidth: 390
    implicitHeight: 480

    GalleryAppState {
        id: fixture
        signedIn: true
        fixedClock: true
        document: JSON.stringify({ areas: [], projects: [], tasks: [] })
    }

    TasksListScreen {
        anchors.fill: parent
        appState: fixture.appState
        mode: TaskListModes.project("p_gone")
    }
}
