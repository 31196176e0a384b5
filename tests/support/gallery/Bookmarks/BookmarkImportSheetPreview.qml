import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The import sheet with a pasted export of 20 links: eight rows and the rest counted.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: true
    }

    BookmarksHomeView {
        id: home
        anchors.fill: parent
        viewModel: fixture.viewModel
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            home.importSheet.enter = null
            fixture.viewModel.showImport = true
            fixture.fillImport(home.actions.importSheet, "preview")
        }
    }
}
