import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// A demo policy's detail on its beneficiary tab.
Item {
    implicitWidth: 390
    implicitHeight: 1100
    readonly property bool pageReady: detail.model.state !== "loading"

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
    }

    InsurancePolicyDetailView {
        id: detail
        anchors.fill: parent
        frame: frame
        policyId: "pol_DEMO0001"
        Component.onCompleted: {
            detail.model.tab = "beneficiary";
            detail.model.refresh();
        }
    }
}
