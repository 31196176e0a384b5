import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's planned section over an empty ledger.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareEmpty()
    }

    FinancePlannedView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
