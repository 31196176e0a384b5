import QtQuick
import Lumora.Finance
import Lumora.Gallery

// The ledger tab on its dashboard, over a small ledger.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepare()
    }

    FinanceRootView {
        anchors.fill: parent
        appState: ledger.appState
    }
}
