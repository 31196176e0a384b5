import QtQuick
import QtQuick.Window
import Lumora.DesignSystem
import Lumora.State
import Lumora.Shell

// One phone-sized window, free to be resized.
Window {
    id: window

    required property AppState appState

    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "青柚的溪岚"
    color: Theme.background

    RootView {
        anchors.fill: parent
        appState: window.appState
    }
}
