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
        spacing: 20

        LMPageHeader {
            Layout.fillWidth: true
            title: "账本"
            subtitle: "2024 年 5 月"

            LMText {
                text: "新建"
                font.pixelSize: TextStyle.subheadline
                color: Theme.accent
            }
        }

        LMPageHeader {
            Layout.fillWidth: true
            title: "收藏"

            LMSymbol {
                symbol: "plus.circle.fill"
                size: 22
                color: Theme.accent
            }
        }
    }
}
