import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// A search with its matches in the server's order.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: true
        searchText: "手册"
    }

    BookmarksHomeView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
