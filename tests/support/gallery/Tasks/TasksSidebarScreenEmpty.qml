import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The sidebar of an empty document: every count 0 and no area.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        themeMode: Theme.mode
    }

    TasksSidebarScreen {
        anchors.fill: parent
        appState: fixture.appState
    }
}
