import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// The day-only picker open on a policy's renewal day.
Rectangle {
    color: Theme.background
    implicitHeight: 520

    LMDateTimeField {
        id: field
        x: 16
        y: 16
        label: "下次续费日"
        dayOnly: true
        value: new Date(Date.UTC(2027, 1, 1))
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: field.openPicker()
    }
}
