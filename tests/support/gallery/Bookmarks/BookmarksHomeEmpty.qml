import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// A first load that found nothing.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: false
    }

    BookmarksHomeView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
