import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Gallery
import Lumora.Tasks

// A line with every kind of mark, coloured, and its preview.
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
                prefill: "明天下午3点 整理季度数据 #工作 #汇报 !Q1 >工作/季度汇报"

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
