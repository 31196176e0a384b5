import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// A list without entries: zero counts, "还没有条目", only the add row.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture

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
