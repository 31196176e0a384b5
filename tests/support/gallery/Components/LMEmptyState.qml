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

        LMCard {
            Layout.fillWidth: true

            LMEmptyState {
                Layout.fillWidth: true
                symbol: "tray"
                title: "收件箱是空的"
                message: "用快速录入记下一件事，它会先落在这里。没有项目的待办都在收件箱。"
            }
        }

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "creditcard"
            title: "还没有账户"
        }
    }
}
