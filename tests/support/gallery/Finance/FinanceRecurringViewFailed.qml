import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's recurring section after the server refused its load: the failure with its retry, no
// invitation to add a bill.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareRefusedLoad()
    }

    FinanceRecurringView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
