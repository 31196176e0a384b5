import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The transaction sheet, open from the start (without its slide-in): The edit of a stored entry.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1100
    color: Theme.background

    GalleryLedger {
        id: ledger
    }

    FinanceTxSheet {
        id: sheet
        frame: ledger.frame
        enter: null
    }

    // Once the page is in its window: a popup opens in a window only.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            ledger.prepare();
            ledger.openEdit();
            sheet.open();
        }
    }
}
