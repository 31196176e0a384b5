import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The management sheet of a document whose areas and projects are all archived: its empty state.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        themeMode: Theme.mode
        document: JSON.stringify({areas: [{id: "a1", name: "旧区域", archived: true}],
                                  projects: [{id: "p1", name: "旧项目", archived: true}]})
    }

    TasksSidebarScreen {
        id: sidebar
        anchors.fill: parent
        appState: fixture.appState
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in, so that
    // the picture is of the opened sheet.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sidebar.manageSheet.sheet.enter = null
            sidebar.viewModel.manage()
        }
    }
}
