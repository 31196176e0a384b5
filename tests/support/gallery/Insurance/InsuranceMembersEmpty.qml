import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The members section of a register without members.
Item {
    implicitWidth: 390
    implicitHeight: 600
    readonly property bool pageReady: view.model.hasLoaded

    GalleryInsurance {
        id: fixture
        noMembers: true
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
        Component.onCompleted: view.model.chooseSection("members")
    }
}
