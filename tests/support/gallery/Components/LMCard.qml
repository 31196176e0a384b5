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

            LMText {
                text: "本周回顾 📋"
                font.pixelSize: TextStyle.headline
                font.weight: TextStyle.headlineWeight
                color: Theme.text
            }

            LMText {
                Layout.fillWidth: true
                text: "完成了 12 个待办，还有 3 个逾期。卡片里的内容从四边各缩进 14 点。"
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.subheadline
                color: Theme.textSecondary
            }
        }

        LMCard {
            Layout.fillWidth: true

            LMText {
                text: "Short card"
                font.pixelSize: TextStyle.body
                color: Theme.text
            }
        }
    }
}
