import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The family members of the demo register, one with notes.
Item {
    implicitWidth: 390
    implicitHeight: 1000
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("members")
    }
}
