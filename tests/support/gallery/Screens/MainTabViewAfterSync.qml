import QtQuick
import Lumora.Gallery
import Lumora.State
import Lumora.Shell

// The main tab screen after a sign-in whose sync has ended: the banner showed and hid again.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        syncStatus: AppState.Syncing
    }

    MainTabView {
        anchors.fill: parent
        appState: fixture.appState
    }

    // Once the screen has laid the banner out.
    Timer {
        running: true
        interval: 0
        onTriggered: fixture.syncStatus = AppState.Idle
    }
}
