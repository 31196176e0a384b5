import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The add section with the demo family: the two ways in and the form of a new policy.
Item {
    implicitWidth: 390
    implicitHeight: 2400
    readonly property bool pageReady: view.model.hasLoaded && view.model.section === "add"

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("add")
    }
}
