import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The submit card with a typed material.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1100
    color: Theme.background
    readonly property bool pageReady: !view.model.isLoading && view.model.showsEmptyCard

    GalleryInsurance {
        id: fixture
        materialsAnswer: "[]"
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
    }

    InsuranceMaterialsView {
        id: view
        x: 14
        y: 14
        width: parent.width - 28
        frame: frame
        Component.onCompleted: {
            view.model.showSubmit = true;
            view.model.materialType = "image";
            view.model.filename = "华盛百万医疗险-李娜-20240301.pdf";
            view.model.rawText = "保险单号码：HS2024030100017\n投保人：李娜\n被保险人：李娜\n保险金额：3,000,000元\n年交保费：520元";
        }
    }
}
