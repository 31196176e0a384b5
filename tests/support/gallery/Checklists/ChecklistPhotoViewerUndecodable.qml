import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The photo viewer for an entry with a quantity and notes; its photo a text that is no picture: the placeholder.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
    }

    ChecklistPhotoViewer {
        id: sheet
        model: fixture.photoViewer
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.enter = null
            fixture.showPhoto(false)
            sheet.open()
        }
    }
}
