import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The home screen with its categories, an empty one, a long title and icons loaded and failed.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: true
    }

    BookmarksHomeView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
