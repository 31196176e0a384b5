import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// No lists under an error notice: the empty state below the banner.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
        errorText: "/api/checklists/lists 请求失败：500 数据库维护中，请稍后再试（预计 10 分钟）"
    }

    ChecklistListsView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
