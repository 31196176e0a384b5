import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components

// The context menu of a task's row: open the task, or ask to delete it. The entries are named
// "taskMenuOpen" and "taskMenuDelete".
Menu {
    id: menu

    signal openRequested
    signal deleteRequested

    component Entry: MenuItem {
        id: entry

        property string symbol
        property color tint: Theme.text

        implicitHeight: 40
        leftPadding: 12
        rightPadding: 12

        contentItem: RowLayout {
            spacing: 10

            LMSymbol {
                symbol: entry.symbol
                size: 17
                color: entry.tint
            }

            Text {
                Layout.fillWidth: true
                text: entry.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                color: entry.tint
            }
        }

        background: Rectangle {
            radius: 8
            color: entry.highlighted ? Theme.surfaceAlt : "transparent"
        }
    }

    topPadding: 4
    bottomPadding: 4

    background: Rectangle {
        implicitWidth: 200
        radius: 12
        color: Theme.surface
        border.color: Theme.separator
        border.width: 0.5
    }

    Entry {
        objectName: "taskMenuOpen"
        text: "打开详情"
        symbol: "doc.text.magnifyingglass"
        onTriggered: menu.openRequested()
    }

    Entry {
        objectName: "taskMenuDelete"
        text: "删除任务"
        symbol: "trash"
        tint: Theme.expense
        onTriggered: menu.deleteRequested()
    }
}
