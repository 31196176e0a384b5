import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem

// The main action of a screen: white text across the full width on the accent colour, with an
// optional symbol in front of it; faded and inert while not enabled.
T.Button {
    id: root

    // A symbol name of LMSymbol, or "" for text alone.
    property string symbol

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 11
    bottomPadding: 11

    contentItem: Item {
        id: face

        readonly property real symbolRoom: icon.visible ? icon.width + 6 : 0

        implicitWidth: label.implicitWidth + face.symbolRoom
        implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.implicitHeight : 0)

        Row {
            anchors.centerIn: parent
            spacing: 6

            LMSymbol {
                id: icon
                objectName: "primaryButtonSymbol"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol !== ""
                symbol: root.symbol
                size: TextStyle.subheadline
                color: "white"
            }

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(label.implicitWidth, face.width - face.symbolRoom)
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.subheadline
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }

    background: Rectangle {
        objectName: "primaryButtonFace"
        radius: 10
        color: root.enabled ? Theme.accent : Qt.rgba(Theme.textTertiary.r, Theme.textTertiary.g, Theme.textTertiary.b, 0.4)
    }
}
