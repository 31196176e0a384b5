import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

Rectangle {
    color: Theme.background
    implicitHeight: page.implicitHeight + 32

    ColumnLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        LMPrimaryButton {
            Layout.fillWidth: true
            text: "登录"
        }

        LMPrimaryButton {
            Layout.fillWidth: true
            text: "登录中…"
            enabled: false
        }
    }
}
