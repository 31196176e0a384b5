import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's budgets: one well within its limit, one near it, one over it (from an earlier month).
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepareBudgets()
    }

    FinanceBudgetsView {
        anchors.fill: parent
        frame: ledger.frame
    }
}
