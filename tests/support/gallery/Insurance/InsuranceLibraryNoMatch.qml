import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The policy library filtered by a member no longer listed: nothing matches.
Item {
    implicitWidth: 390
    implicitHeight: 700
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.viewPolicies("mem_gone")
    }
}
