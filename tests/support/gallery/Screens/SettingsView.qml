pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Components
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Shell

// The settings sheet as the gear opens it over the main tab screen, on the stand-in server's demo
// document, the current theme checked; shown at rest (without its slide-in).
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        demoData: true
        themeMode: Theme.mode
    }

    MainTabView {
        anchors.fill: parent
        appState: fixture.appState
    }

    LMSheet {
        id: sheet
        title: "设置"
        trailingText: "完成"
        enter: null
        content: Component {
            SettingsView {
                appState: fixture.appState
            }
        }
    }

    // Once the page is in its window: a popup opens in a window only.
    Timer {
        running: true
        interval: 0
        onTriggered: sheet.open()
    }
}
