import QtQuick
import Lumora.Gallery
import Lumora.Shell

// The login screen after a refused password.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        loginError: "密码错误"
    }

    LoginView {
        anchors.fill: parent
        appState: fixture.appState
    }
}
