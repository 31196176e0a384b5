import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The edit sheet refusing a link without http(s).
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
            home.editSheet.enter = null
            fixture.viewModel.addBookmark()
            home.actions.editSheet.title = "内网文件共享"
            home.actions.editSheet.url = "ftp://files.example.com"
            home.actions.editSheet.startSave()
        }
    }
}
