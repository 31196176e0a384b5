import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Gallery
import Lumora.Tasks

// A path that names no project: the preview says it goes back into the title.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    LMSheet {
        id: sheet
        title: "快速录入"
        leadingText: "取消"
        enter: null
        content: Component {
            QuickEntryScreen {
                appState: fixture.appState
                prefill: "写周报 >工作/不存在 @9/12 !重要"

                // Inside the sheet's body, which is made in a context of the sheet's own.
                GalleryAppState {
                    id: fixture
                    signedIn: true
                    demoData: true
                }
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
