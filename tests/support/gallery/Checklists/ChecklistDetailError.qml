import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// A refused change: the error notice over the demo trip.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture
        demoData: true
        errorText: "/api/checklists/lists/1/items/4 请求失败：500 数据库忙，请稍后再试（服务器正在维护）"
    }

    ChecklistsRootViewModel {
        id: navigator
    }

    ChecklistDetailView {
        id: detail
        anchors.fill: parent
        appState: null
        navigator: navigator
        listId: 1
        viewModel: fixture.viewModel
    }

}
