import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// The app's own file dialog saving a report, on a folder every machine with Qt has.
Rectangle {
    color: Theme.background
    implicitWidth: 390
    implicitHeight: 844
    // The picture waits for the sheet to have slid in and the folder to be read.
    readonly property bool pageReady: dialog.sheetOpen

    LMFileDialog {
        id: dialog
        title: "家庭保障报告"
        saving: true
        nameFilters: ["Markdown (*.md)"]
    }

    // Opens once the page is in its window, where the sheet finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: dialog.open("file:///usr/share/qt6/家庭保障报告-2026-12-19.md")
    }
}
