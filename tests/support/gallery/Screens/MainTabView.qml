import QtQuick
import Lumora.Gallery
import Lumora.State
import Lumora.Shell

// The main tab screen while the server cannot be reached.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        syncStatus: AppState.Offline
    }

    MainTabView {
        anchors.fill: parent
        appState: fixture.appState
    }
}
