import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The detail of a policy the server no longer has.
Item {
    implicitWidth: 390
    implicitHeight: 500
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
        policyId: "pol_gone"
        Component.onCompleted: detail.model.refresh()
    }
}
