import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The policy library with the demo family's cards.
Item {
    implicitWidth: 390
    implicitHeight: 2600
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("policies")
    }
}
