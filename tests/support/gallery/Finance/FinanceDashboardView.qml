import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's overview over the stand-in's demo data, with its bills and goals.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1500
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareDemo()
    }

    FinanceDashboardView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
