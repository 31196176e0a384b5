import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The add section without family members: the notice stands where the form would be.
Item {
    implicitWidth: 390
    implicitHeight: 844
    readonly property bool pageReady: view.model.hasLoaded && view.model.section === "add"

    GalleryInsurance {
        id: fixture
        noMembers: true
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("add")
    }
}
