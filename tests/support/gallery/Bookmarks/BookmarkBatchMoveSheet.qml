import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The batch move sheet for two selected bookmarks, 未分类 chosen.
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
            home.batchMoveSheet.enter = null
            fixture.viewModel.toggleSelectMode()
            fixture.viewModel.handleTap(1)
            fixture.viewModel.handleTap(3)
            fixture.viewModel.showBatchMove = true
        }
    }
}
