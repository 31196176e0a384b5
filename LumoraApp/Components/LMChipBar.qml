import QtQuick

// A horizontal bar of chips (sections, filters, suggestions) that scrolls sideways when it is wider
// than its room: by a drag, a sideways swipe, and the mouse's ordinary vertical wheel, which would
// otherwise scroll the page around it and leave the chips past the edge out of reach. A bar that fits
// leaves the wheel to the page. Put the chips' row in it and set contentWidth to the row's width:
//
//   LMChipBar {
//       Layout.fillWidth: true
//       implicitHeight: chips.implicitHeight + 8
//       contentWidth: chips.implicitWidth
//       Row { id: chips; y: 4; spacing: 8; ... }
//   }
Flickable {
    id: bar

    // How far one notch of the wheel moves the chips.
    readonly property real wheelStep: 60

    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    MouseArea {
        objectName: "chipBarWheel"
        parent: bar
        anchors.fill: parent
        z: 1
        enabled: bar.contentWidth > bar.width
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const delta = Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y) ? wheel.angleDelta.x : wheel.angleDelta.y;
            const target = bar.contentX - delta / 120 * bar.wheelStep;
            bar.contentX = Math.max(0, Math.min(bar.contentWidth - bar.width, target));
        }
    }
}
