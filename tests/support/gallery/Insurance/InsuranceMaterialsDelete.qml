import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The delete confirmation of a material linked to a policy.
Rectangle {
    implicitWidth: 390
    implicitHeight: 700
    color: Theme.background
    readonly property bool pageReady: !view.model.isLoading && view.model.hasMaterials && view.model.asksToDelete

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
    }

    InsuranceMaterialsView {
        id: view
        x: 14
        y: 14
        width: parent.width - 28
        frame: frame
    }

    Connections {
        target: view.model
        function onLoadingChanged() {
            if (!view.model.isLoading && view.model.hasMaterials)
                view.model.askToDelete("mat_DEMO0001");
        }
    }
}
