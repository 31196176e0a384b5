import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The policy form of a new policy pre-filled from a pasted policy text, a member chosen.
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
            frame.enterManuallyFromText("保险合同\n保险单号码：AL-2024-000123\n投保人：张伟，男\n被保险人：\n李娜\n"
                                        + "险种：安澜康健一生重疾险（2024 版）\n基本保险金额：50万元\n保险费：8,600元/年\n");
            frame.addForm.memberId = "mem_DEMO0002";
            frame.reload();
        }
    }

    Loader {
        id: view
        anchors.fill: parent
    }
}
