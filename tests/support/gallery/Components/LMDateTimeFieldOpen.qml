import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// The picker open on a planned time, as the task editor shows it.
Rectangle {
    color: Theme.background
    implicitHeight: 640

    LMDateTimeField {
        id: field
        x: 16
        y: 16
        label: "计划时间"
        value: new Date(Date.UTC(2026, 11, 17, 1, 0))
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: field.openPicker()
    }
}
