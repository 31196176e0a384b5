import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The materials section before the first material.
Rectangle {
    implicitWidth: 390
    implicitHeight: 520
    color: Theme.background
    readonly property bool pageReady: !view.model.isLoading && view.model.showsEmptyCard

    GalleryInsurance {
        id: fixture
        materialsAnswer: "[]"
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
    }

    InsuranceMaterialsView {
        id: view
        x: 14
        y: 14
        width: parent.width - 28
        frame: frame
    }
}
