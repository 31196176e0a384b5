import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's section of flow over a busy December with long names and large amounts.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareBusy()
    }

    FinanceFlowView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
