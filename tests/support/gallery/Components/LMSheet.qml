import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// A sheet over a screen, open from the start (without its slide-in, so that the picture is of the
// opened sheet), with a long title and a body taller than the window.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    LMEmptyState {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 48
        symbol: "tray"
        title: "收件箱"
    }

    LMSheet {
        id: sheet
        title: "编辑项目：一个名字特别长的项目用来看标题怎样截断"
        leadingText: "取消"
        trailingText: "保存"
        enter: null
        content: Component {
            ColumnLayout {
                spacing: 12

                Repeater {
                    model: 14

                    LMCard {
                        id: card
                        required property int index
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16

                        LMField {
                            Layout.fillWidth: true
                            label: "第 " + (card.index + 1) + " 项"
                            placeholder: "名称"
                        }
                    }
                }
            }
        }
    }

    // Once the page is in its window: a popup opens in a window only.
    Timer {
        running: true
        interval: 0
        onTriggered: sheet.open()
    }
}
