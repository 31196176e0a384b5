import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// A reload that failed: the lists stay under the error.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
        demoData: true
        errorText: "/api/bookmarks/bookmarks 请求失败：500 服务器暂时无法处理请求，请稍后再试（数据库连接池已满）"
    }

    BookmarksHomeView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
