import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// The date field's year choice, as a tap on the month's title shows it: a birth date decades back.
Rectangle {
    color: Theme.background
    implicitHeight: 640

    LMDateTimeField {
        id: field
        x: 16
        y: 16
        width: 240
        label: "出生日期"
        dayOnly: true
        value: new Date(Date.UTC(1990, 4, 1))
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            field.openPicker();
            field.chooseMonth();
        }
    }
}
