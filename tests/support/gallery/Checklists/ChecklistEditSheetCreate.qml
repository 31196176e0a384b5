import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The list sheet creating a trip: scenario chosen, the start day switched on.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
        demoData: true
    }

    ChecklistListsView {
        id: lists
        anchors.fill: parent
        viewModel: fixture.viewModel
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            lists.editSheet.enter = null
            fixture.showCreate()
        }
    }
}
