import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// A failed first load: the error over the empty state.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: false
        errorText: "密码错误或未登录（401）"
    }

    BookmarksHomeView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
