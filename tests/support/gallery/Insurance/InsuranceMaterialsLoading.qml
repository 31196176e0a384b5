import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The materials section while the first load runs.
Rectangle {
    implicitWidth: 390
    implicitHeight: 420
    color: Theme.background
    readonly property bool pageReady: view.model.showsLoadingCard

    GalleryInsurance {
        id: fixture
        holdAnswers: true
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
