import QtQuick
import Lumora.Gallery
import Lumora.Shell

// The main tab screen with everything synced: no banner.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
    }

    MainTabView {
        anchors.fill: parent
        appState: fixture.appState
    }
}
