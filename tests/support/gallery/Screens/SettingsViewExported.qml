pragma ComponentBehavior: Bound
import QtQuick
import Lumora.Components
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Shell

// The settings sheet scrolled to its end after "导出任务 Markdown": the share row and the notice.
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

    // Open and export once the page is in its window, then scroll once the form has grown.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            sheet.open()
            const settings = sheet.loadedItem as SettingsView
            settings.viewModel.prepareExport()
            scroll.start()
        }
    }

    Timer {
        id: scroll
        interval: 0
        onTriggered: {
            // The body sits in the content item of the sheet's scroller.
            const scroller = sheet.loadedItem.parent.parent.parent as Flickable
            scroller.contentY = scroller.contentHeight - scroller.height
        }
    }
}
