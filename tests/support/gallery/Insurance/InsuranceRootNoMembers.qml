import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The overview when the member list is empty, although the overview still has member cards.
Item {
    implicitWidth: 390
    implicitHeight: 1100
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
        noMembers: true
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
    }
}
