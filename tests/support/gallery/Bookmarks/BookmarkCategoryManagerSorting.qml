import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The category manager while sorting: drag handles on every row.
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
            home.categorySheet.enter = null
            fixture.viewModel.manageCategories()
            fixture.fillCategoryManager(home.actions.categoryManager)
            home.actions.categoryManager.sorting = true
        }
    }
}
