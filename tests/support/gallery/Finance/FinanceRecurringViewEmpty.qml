import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's recurring section over an empty ledger.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareEmpty()
    }

    FinanceRecurringView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
