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
        objectName: "rootScreen"
        anchors.fill: parent
        sourceComponent: root.appState.isAuthenticated ? mainTabs : login
    }

    Component {
        id: login

        LoginView {
            appState: root.appState
        }
    }

    Component {
        id: mainTabs

        MainTabView {
            appState: root.appState
        }
    }
}
