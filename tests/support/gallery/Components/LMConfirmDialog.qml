import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// A confirmation over a screen, open from the start, with a long message and a caller's own text.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    LMEmptyState {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 48
        symbol: "folder"
        title: "项目"
    }

    LMConfirmDialog {
        id: dialog
        title: "删除项目“一个名字特别长的家庭装修与搬家计划”？"
        message: "项目里的 12 个待办会一起删除，这个操作不能撤销。"
        confirmText: "删除 12 项"
        enter: null
    }

    // Once the page is in its window: a popup opens in a window only.
    Timer {
        running: true
        interval: 0
        onTriggered: dialog.open()
    }
}
