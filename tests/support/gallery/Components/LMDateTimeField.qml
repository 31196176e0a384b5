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

            RowLayout {
                Layout.fillWidth: true

                LMText {
                    Layout.fillWidth: true
                    text: "时间"
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                LMText {
                    text: "清除时间"
                    font.pixelSize: TextStyle.caption
                    color: Theme.accent
                }
            }

            LMDateTimeField {
                label: "计划时间"
                value: new Date(Date.UTC(2026, 11, 17, 1, 0))
            }
        }

        LMCard {
            Layout.fillWidth: true

            LMText {
                text: "保单生效日"
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }

            LMDateTimeField {
                label: "保单生效日"
                dayOnly: true
                value: new Date(Date.UTC(2024, 1, 29))
            }
        }
    }
}
