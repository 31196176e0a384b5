import QtQuick
import QtQuick.Controls.Basic
import Lumora.Components

// What a screen shows in place of a collection it loads, by its view-model's LoadState: the spinner,
// the failure with "重试", or the empty state's invitation; nothing, and no room, once the collection
// is shown. Its parts are named namePrefix + "Spinner", "Failed" and "EmptyState".
//
//     LMLoadPlaceholder {
//         namePrefix: "bookmarks"
//         loadState: vm.loadState
//         failure: vm.loadFailure
//         emptySymbol: "bookmark"; emptyTitle: "还没有收藏"; emptyMessage: "…"
//         onRetryClicked: vm.startLoad()
//     }
Item {
    id: root

    property string namePrefix
    property int loadState: LoadState.Loading
    // The failed load's text.
    property string failure
    property string emptySymbol
    property string emptyTitle
    property string emptyMessage

    signal retryClicked

    visible: root.loadState !== LoadState.Shown
    implicitWidth: Math.max(failed.implicitWidth, empty.implicitWidth)
    implicitHeight: root.loadState === LoadState.Failed ? failed.implicitHeight
                  : root.loadState === LoadState.Empty ? empty.implicitHeight
                  : root.loadState === LoadState.Loading ? spinner.implicitHeight + 64 : 0

    BusyIndicator {
        id: spinner
        objectName: root.namePrefix + "Spinner"
        anchors.centerIn: parent
        visible: root.loadState === LoadState.Loading
        running: root.loadState === LoadState.Loading
    }

    LMEmptyState {
        id: failed
        objectName: root.namePrefix + "Failed"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.loadState === LoadState.Failed
        symbol: "exclamationmark.triangle"
        title: "加载失败"
        message: root.failure
        actionText: "重试"
        onActionClicked: root.retryClicked()
    }

    LMEmptyState {
        id: empty
        objectName: root.namePrefix + "EmptyState"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.loadState === LoadState.Empty
        symbol: root.emptySymbol
        title: root.emptyTitle
        message: root.emptyMessage
    }
}
