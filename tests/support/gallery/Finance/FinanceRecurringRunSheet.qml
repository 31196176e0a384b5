import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The run sheet of a bill with a long name, a large amount and a note with markup, open from the start.
Rectangle {
    implicitWidth: 390
    implicitHeight: 700
    color: Theme.background

    GalleryLedger {
        id: ledger
    }

    FinanceRecurringRunSheet {
        id: sheet
        appState: ledger.appState
        bill: ledger.sampleBill()
        enter: null
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.open();
        }
    }
}
