import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The insurance tab with the demo family loaded, on its overview.
Item {
    implicitWidth: 390
    implicitHeight: 1900
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
    }
}
