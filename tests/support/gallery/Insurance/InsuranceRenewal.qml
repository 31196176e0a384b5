import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The renewal calendar over the demo family's policies.
Item {
    implicitWidth: 390
    implicitHeight: 2000
    readonly property bool pageReady: view.model.hasLoaded && !view.model.isLoading

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("renewal")
    }
}
