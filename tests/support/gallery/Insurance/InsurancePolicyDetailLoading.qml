import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// A policy's detail while its first answer is on the way.
Item {
    implicitWidth: 390
    implicitHeight: 500

    GalleryInsurance {
        id: fixture
        holdAnswers: true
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
        Component.onCompleted: detail.model.refresh()
    }
}
