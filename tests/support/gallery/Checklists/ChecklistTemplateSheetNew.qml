import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The new-template sheet with a name and a two-line description.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
    }

    ChecklistTemplateSheet {
        id: sheet
        model: fixture.templateSheet
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.enter = null
            fixture.showTemplate()
            sheet.open()
        }
    }
}
