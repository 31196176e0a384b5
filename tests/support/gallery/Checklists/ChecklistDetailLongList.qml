import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// A list of 300 entries: its cells scroll within a quarter of the screen, the entries keep the rest.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture
        Component.onCompleted: fixture.fillLongList(300)
    }

    ChecklistsRootViewModel {
        id: navigator
    }

    ChecklistDetailView {
        id: detail
        anchors.fill: parent
        appState: null
        navigator: navigator
        listId: 3
        viewModel: fixture.viewModel
    }
}
