import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// A trip with every status, priority and emoji case, its heatmap and tabs.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture
        demoData: true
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
