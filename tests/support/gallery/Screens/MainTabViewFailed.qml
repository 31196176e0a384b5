import QtQuick
import Lumora.Gallery
import Lumora.State
import Lumora.Shell

// The main tab screen after a sync the server refused, with a message long enough to wrap.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        syncMessage: "上传失败：服务器返回 500（内部错误），稍后会再试一次。"
        syncStatus: AppState.Failed
    }

    MainTabView {
        anchors.fill: parent
        appState: fixture.appState
    }
}
