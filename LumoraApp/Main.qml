import QtQuick
import QtQuick.Window

Window {
    width: 390
    height: 844
    visible: true
    title: "Lumora"

    Text {
        anchors.centerIn: parent
        text: "Lumora"
        textFormat: Text.PlainText
        font.pixelSize: 28
    }
}
