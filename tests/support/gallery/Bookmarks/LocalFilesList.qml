import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The notes on local files: a long alias and a path cut in its middle, chips, a note without
// anything optional.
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
        Component.onCompleted: fixture.fillLocalFiles(files.viewModel)
    }
}
