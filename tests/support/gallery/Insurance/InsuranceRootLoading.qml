import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The insurance tab while its first load runs: "加载中…", the refresh button disabled and the overview of no overview and no members.
Item {
    implicitWidth: 390
    implicitHeight: 844
    readonly property bool pageReady: view.model.isLoading

    GalleryInsurance {
        id: fixture
        holdAnswers: true
    }

    InsuranceRootView {
        id: view
        anchors.fill: parent
        appState: fixture.appState
    }
}
