import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Shell

// The settings sheet over the stand-in server's demo document, the current theme checked.
Item {
    implicitWidth: 390
    implicitHeight: sheet.implicitHeight

    GalleryAppState {
        id: fixture
        signedIn: true
        demoData: true
        themeMode: Theme.mode
    }

    SettingsView {
        id: sheet
        anchors.fill: parent
        appState: fixture.appState
    }
}
