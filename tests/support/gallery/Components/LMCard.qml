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

            Text {
                text: "本周回顾 📋"
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.headline
                font.weight: TextStyle.headlineWeight
                color: Theme.text
            }

            Text {
                Layout.fillWidth: true
                text: "完成了 12 个待办，还有 3 个逾期。卡片里的内容从四边各缩进 14 点。"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.subheadline
                color: Theme.textSecondary
            }
        }

        LMCard {
            Layout.fillWidth: true

            Text {
                text: "Short card"
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.body
                color: Theme.text
            }
        }
    }
}
