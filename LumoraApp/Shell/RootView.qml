import QtQuick
import Lumora.DesignSystem
import Lumora.State

// The window's content: the login screen while signed out, the main tab screen once signed in. Each
// switch builds the screen afresh, so it forgets whatever the other one held.
Rectangle {
    id: root

    required property AppState appState

    color: Theme.background

    // The palette follows the chosen mode (and, for "跟随系统", the system's appearance).
    Binding {
        target: Theme
        property: "mode"
        value: root.appState.themeMode
    }

    Loader {
        id: screen
        objectName: "rootScreen"
        anchors.fill: parent

        function show() {
            screen.setSource(root.appState.isAuthenticated ? "MainTabView.qml" : "LoginView.qml",
                             { appState: root.appState })
        }
    }

    Connections {
        target: root.appState

        function onIsAuthenticatedChanged() {
            screen.show()
        }
    }

    Component.onCompleted: screen.show()
}
