import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// Form sections with and without a caption, one holding a long text.
Rectangle {
    color: Theme.background
    implicitWidth: 390
    implicitHeight: page.implicitHeight + 32

    ColumnLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 16
        spacing: 16

        LMFormSection {
            LMField {
                Layout.fillWidth: true
                label: "清单名 *"
                placeholder: "如：巴黎 7 日游"
            }
        }

        LMFormSection {
            title: "说明"

            LMText {
                Layout.fillWidth: true
                text: "出发前一晚检查天气、营地预约和车辆油量；帐篷、睡袋、防潮垫、头灯与备用电池都放进后备箱。"
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.body
                color: Theme.text
            }
        }
    }
}
