import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// The bar along the bottom of the list in select mode: the count, then "移动分类", "删除" and "清除".
// Its buttons are never disabled, also with nothing selected.
Rectangle {
    id: bar

    required property BookmarksHomeViewModel viewModel
    required property BookmarkHomeActions actions

    objectName: "bookmarksBatchBar"
    implicitHeight: content.implicitHeight + 20
    color: Theme.surface

    LMDivider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 14

        LMText {
            objectName: "batchBarCount"
            text: bar.actions.selectionText
            font.pixelSize: TextStyle.caption
            font.weight: Font.DemiBold
            color: Theme.text
        }

        Item {
            Layout.fillWidth: true
        }

        BarButton {
            objectName: "batchBar.move"
            text: "移动分类"
            symbol: "folder"
            onClicked: bar.viewModel.showBatchMove = true
        }

        BarButton {
            objectName: "batchBar.delete"
            text: "删除"
            symbol: "trash"
            onClicked: bar.viewModel.pendingBatchDelete = true
        }

        BarButton {
            objectName: "batchBar.clear"
            text: "清除"
            symbol: "xmark"
            onClicked: bar.viewModel.clearSelection()
        }
    }

    component BarButton: T.AbstractButton {
        id: button

        property string symbol

        implicitWidth: buttonRow.implicitWidth
        implicitHeight: buttonRow.implicitHeight

        contentItem: Item {}

        RowLayout {
            id: buttonRow
            spacing: 3

            LMSymbol {
                symbol: button.symbol
                size: TextStyle.caption
                color: Theme.accent
            }

            LMText {
                text: button.text
                font.pixelSize: TextStyle.caption
                color: Theme.accent
            }
        }

        LMFocusRing {}
    }
}
