import QtQuick
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// The edit form with a row of every kind, after a save with a number row that is no number, open from the start.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1000
    color: Theme.background

    GalleryLedger {
        id: ledger
    }

    FinanceEditSheet {
        id: sheet
        title: "编辑账户"
        appState: ledger.appState
        fields: ledger.everyKindOfField()
        deletable: true
        enter: null
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.open();
            sheet.currentForm.setValue("balance", "1,5");
            sheet.currentForm.save();
        }
    }
}
