import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The policy form with amounts as typed: 50万元 reads as an amount, a premium typed with points between
// its groups does not and shows its line under the field.
Rectangle {
    implicitWidth: 390
    implicitHeight: view.item ? (view.item as InsurancePolicyFormView).implicitHeight : 1500
    color: Theme.background
    readonly property bool pageReady: frame.hasLoaded && frame.addForm !== null && frame.addForm.memberId !== ""

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        onAddFormChanged: view.setSource("qrc:/qt/qml/Lumora/Insurance/InsurancePolicyFormView.qml", {
            appState: fixture.appState,
            form: frame.addForm,
            scrollable: true
        })
        Component.onCompleted: {
            frame.addPolicy();
            frame.addForm.memberId = "mem_DEMO0002";
            frame.addForm.productName = "安澜康健一生重疾险";
            frame.addForm.sumInsured = "50万元";
            frame.addForm.annualPremium = "8.600.00";
            frame.reload();
        }
    }

    Loader {
        id: view
        anchors.fill: parent
    }
}
