import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The demo trip in reorder mode, with the drag handles and the photos hidden.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture
        demoData: true
        Component.onCompleted: {
            fixture.viewModel.reorderMode = true
            fixture.viewModel.showPhotos = false
        }
    }

    ChecklistsRootViewModel {
        id: navigator
    }

    ChecklistDetailView {
        id: detail
        anchors.fill: parent
        appState: null
        navigator: navigator
        listId: 1
        viewModel: fixture.viewModel
    }

}
