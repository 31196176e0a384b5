import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// Thumbnails and the three groups, with pictures from the server and from a picture host.
Rectangle {
    implicitWidth: 390
    implicitHeight: 1700
    color: Theme.background
    readonly property bool pageReady: !view.model.isLoading && view.model.hasMaterials && !view.model.picturesLoading

    GalleryInsurance {
        id: fixture
        pictures: ["/uploads/scan-front.png", "/public/card.png"]
        materialsAnswer: JSON.stringify([
            { id: "m1", material_type: "image", original_filename: "保单首页扫描件.png", parse_status: "pending",
              storage_url: "uploads/scan-front.png", file_size: 284160, uploaded_at: 1766800000 },
            { id: "m2", material_type: "image", original_filename: "医保卡照片.png", parse_status: "failed",
              image_url: fixture.origin + "/public/card.png", file_size: 98304 },
            { id: "m3", material_type: "text", parse_status: "parsed",
              original_filename: "安澜康健一生终身重大疾病保险合同条款摘要（2024 版）.txt",
              policy_id: "pol_DEMO0001", linked_product: "安澜康健一生重疾险",
              raw_text: "保险合同 安澜康健一生重疾险\n被保险人：张伟\n基本保额：50万元\n缴费期间：20年\n年交保费：8600元" },
            { id: "m4", material_type: "url", original_filename: "保单详情页", parse_status: "pending",
              storage_url: "https://example.com/policy/123", raw_text: "https://example.com/policy/123 保单号：P2024000123" },
            { id: "m5", material_type: "pdf", original_filename: "理赔须知.pdf", parse_status: "parsing" }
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
        Component.onCompleted: view.model.copyId("m1")
    }
}
