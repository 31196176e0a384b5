import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The ledger's loans section with the mortgage's repayment table shown.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: {
            ledger.preparePlans();
            loans.model.toggleSchedule(0);
        }
    }

    FinanceLoansView {
        id: loans
        anchors.fill: parent
        frame: ledger.frame
    }
}
