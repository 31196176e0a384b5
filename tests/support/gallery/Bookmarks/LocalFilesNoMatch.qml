import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The notes on local files with a search that finds nothing and a copy's notice.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryBookmarks {
        id: fixture
    }

    BMLocalFilesView {
        id: files
        anchors.fill: parent
        Component.onCompleted: {
            fixture.fillLocalFiles(files.viewModel)
            files.viewModel.filterCategory = "工作"
            files.viewModel.searchText = "保单"
            files.viewModel.copyPath("D:/工作/季度汇报/2026Q4.pptx")
        }
    }
}
