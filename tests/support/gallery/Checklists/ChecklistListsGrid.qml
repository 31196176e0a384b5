import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The lists grid: progress 0 %, 50 % and 120 %, long names, a name holding markup, the template left out.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
        demoData: true
    }

    ChecklistListsView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
