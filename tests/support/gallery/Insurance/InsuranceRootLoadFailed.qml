import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The overview could not be fetched: the lists are in, the member card has no coverage data, and the alert names the failure.
Item {
    implicitWidth: 390
    implicitHeight: 844
    readonly property bool pageReady: view.alertShown

    GalleryInsurance {
        id: fixture
        failingPath: "/api/insurance/policies/overview"
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
    }
}
