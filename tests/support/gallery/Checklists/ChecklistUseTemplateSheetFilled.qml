import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The use-template sheet for the camping template: its default name, a long destination and both days.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
    }

    ChecklistUseTemplateSheet {
        id: sheet
        model: fixture.useSheet
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.enter = null
            fixture.showUse()
            sheet.open()
        }
    }
}
