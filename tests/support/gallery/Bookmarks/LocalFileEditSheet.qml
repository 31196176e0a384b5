import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Bookmarks

// The note sheet editing a note with a long path, its categories offered, after a refused save.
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

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            files.editSheet.enter = null
            files.viewModel.editFile(2)
            files.viewModel.editSheet.alias = "  "
            files.viewModel.editSheet.startSave()
        }
    }
}
