import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// A failed first load: the error notice over the failure with its retry, no invitation to start a list.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklists {
        id: fixture
        loadFailure: "/api/checklists/lists 请求失败：500 数据库维护中，请稍后再试（预计 10 分钟）"
    }

    ChecklistListsView {
        anchors.fill: parent
        viewModel: fixture.viewModel
    }
}
