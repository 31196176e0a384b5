import QtQuick
import QtQuick.Window
import Lumora.DesignSystem
import Lumora.Finance
import Lumora.Gallery

// 新建贷款 saved empty: the message below the twelfth row is scrolled into view and 原总额 has the cursor.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.preparePlans()
    }

    FinanceLoansView {
        id: loans
        anchors.fill: parent
        frame: ledger.frame
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: loans.Window.window !== null
        interval: 0
        onTriggered: {
            let sheet = null;
            for (let i = 0; i < loans.data.length; ++i) {
                if (loans.data[i].objectName === "loanSheet")
                    sheet = loans.data[i];
            }
            sheet.enter = null;
            loans.model.openNew();
            saving.sheet = sheet;
            saving.start();
        }
    }

    Timer {
        id: saving

        property var sheet

        interval: 0
        onTriggered: saving.sheet.currentForm.save()
    }
}
