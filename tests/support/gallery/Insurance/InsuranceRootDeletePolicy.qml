import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// Asking before a policy is deleted.
Item {
    implicitWidth: 390
    implicitHeight: 844
    readonly property bool pageReady: view.alertShown

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
    }

    Connections {
        target: view.model

        function onLoadingChanged() {
            if (view.model.hasLoaded)
                view.model.askToDeletePolicy("pol_DEMO0001");
        }
    }
}
