import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// Two materials: the tiles take a column each instead of the card's width, and the names use the
// width they have, in the tiles and in the parsed row beside its product chip.
Rectangle {
    implicitWidth: 390
    implicitHeight: 900
    color: Theme.background
    readonly property bool pageReady: !view.model.isLoading && view.model.hasMaterials && !view.model.picturesLoading

    GalleryInsurance {
        id: fixture
        pictures: ["/uploads/scan-front.png"]
        materialsAnswer: JSON.stringify([
            { id: "m1", material_type: "text", parse_status: "parsed", original_filename: "重疾险合同摘要.txt",
              policy_id: "pol_DEMO0001", linked_product: "安澜康健一生重疾险",
              raw_text: "保险合同 安澜康健一生重疾险\n被保险人：张伟\n基本保额：50万元" },
            { id: "m2", material_type: "image", original_filename: "保单首页扫描件.png", parse_status: "pending",
              storage_url: "uploads/scan-front.png", file_size: 284160 }
        ])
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
    }
}
