import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The template library's presets from the stand-in: every category chip, pale tints such as 衣物 and
// 洗漱 among them, on the light card and the dark one.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1400
    readonly property bool pageReady: !library.viewModel.loading && !library.viewModel.subtitle.startsWith("0 ")
    color: Theme.background

    GalleryInsurance {
        id: fixture
    }

    ChecklistTemplatesView {
        id: library
        anchors.fill: parent
        appState: fixture.appState
    }
}
