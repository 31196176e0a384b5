import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's recurring section over the stand-in's demo data.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.preparePlans()
    }

    FinanceRecurringView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
