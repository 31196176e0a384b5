import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// One segment of the tab's and the import sheet's segmented controls; the row around it is the track.
T.AbstractButton {
    id: segmentButton

    Layout.fillWidth: true
    Layout.fillHeight: true

    contentItem: LMText {
        text: segmentButton.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: TextStyle.footnote
        font.weight: segmentButton.checked ? Font.DemiBold : Font.Normal
        color: segmentButton.checked ? Theme.background : Theme.text
    }

    background: Rectangle {
        radius: 6
        color: segmentButton.checked ? Theme.accent : "transparent"
    }

    LMFocusRing {
        radius: 9
    }
}
