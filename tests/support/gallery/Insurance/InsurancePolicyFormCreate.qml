import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The policy form of a new policy: no member chosen yet, so the button is dimmed over its hint.
Rectangle {
    implicitWidth: 390
    implicitHeight: view.item ? (view.item as InsurancePolicyFormView).implicitHeight : 1500
    color: Theme.background
    readonly property bool pageReady: frame.hasLoaded && frame.addForm !== null

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        onAddFormChanged: view.setSource("qrc:/qt/qml/Lumora/Insurance/InsurancePolicyFormView.qml", {
            appState: fixture.appState,
            form: frame.addForm,
            scrollable: true
        })
        Component.onCompleted: {
            frame.addPolicy();
            frame.reload();
        }
    }

    Loader {
        id: view
        anchors.fill: parent
    }
}
