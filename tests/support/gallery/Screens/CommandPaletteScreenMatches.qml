import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Gallery
import Lumora.Tasks

// A query that finds tasks and a project.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    LMSheet {
        id: sheet
        title: "搜索"
        leadingText: "取消"
        scrolls: false
        enter: null
        content: Component {
            CommandPaletteScreen {
                appState: fixture.appState
                query: "整理"

                // Inside the sheet's body, which is made in a context of the sheet's own.
                GalleryAppState {
                    id: fixture
                    signedIn: true
                    demoData: true
                }
            }
        }
    }

    Timer {
        running: true
        interval: 0
        onTriggered: sheet.open()
    }
}
