import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The policy library filtered by a member, as the overview's "查看保单" leaves it.
Item {
    implicitWidth: 390
    implicitHeight: 900
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.viewPolicies("mem_DEMO0002")
    }
}
