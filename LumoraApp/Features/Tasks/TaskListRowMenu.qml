import QtQuick
import Lumora.Components

// The context menu of a task's row: open the task, or ask to delete it. The entries are named
// "taskMenuOpen" and "taskMenuDelete".
LMMenu {
    id: menu

    signal openRequested
    signal deleteRequested

    LMMenuItem {
        objectName: "taskMenuOpen"
        text: "打开详情"
        symbol: "doc.text.magnifyingglass"
        onTriggered: menu.openRequested()
    }

    LMMenuItem {
        objectName: "taskMenuDelete"
        text: "删除任务"
        symbol: "trash"
        destructive: true
        onTriggered: menu.deleteRequested()
    }
}
