import QtQuick
import QtQuick.Window
import Lumora.DesignSystem

Window {
    width: 390
    height: 844
    visible: true
    title: "Lumora"
    color: Theme.background

    Text {
        anchors.centerIn: parent
        text: "Lumora"
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.title
        color: Theme.text
    }
}
