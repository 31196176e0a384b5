import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// A long menu open over a page: entries with and without symbols, a disabled one, a submenu and a
// destructive one at the end.
Rectangle {
    color: Theme.background
    implicitHeight: 700

    LMText {
        x: 16
        y: 16
        text: "长按一行打开菜单"
        font.pixelSize: TextStyle.body
        color: Theme.text
    }

    LMMenu {
        id: menu

        LMMenuItem {
            text: "编辑清单"
            symbol: "pencil"
        }
        LMMenuItem {
            text: "另存为模板"
            symbol: "square.and.arrow.down"
        }
        LMMenuItem {
            text: "打开详情"
            symbol: "doc.text.magnifyingglass"
        }
        LMMenuItem {
            text: "直接记一笔（用模板）"
            symbol: "bolt.fill"
        }
        LMMenuItem {
            text: "不可用的一项"
            symbol: "folder"
            enabled: false
        }

        LMMenu {
            title: "移到分类"

            LMMenuItem { text: "证件" }
            LMMenuItem { text: "衣物" }
        }

        Repeater {
            model: ["衣物", "证件", "洗漱", "电子产品", "药品", "零食"]

            LMMenuItem {
                required property string modelData
                text: modelData
            }
        }

        LMMenuItem {
            text: "删除清单"
            symbol: "trash"
            destructive: true
        }
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: menu.popup(24, 48)
    }
}
