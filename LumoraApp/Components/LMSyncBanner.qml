import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The strip above the tabs that tells how syncing goes; in the idle state it takes no room. "重试"
// shows in every visible state as soon as canRetry is set.
Rectangle {
    id: root

    property int syncState: SyncBannerContent.Idle
    property string message
    property bool canRetry: false

    signal retryClicked

    readonly property color tone: content.tone === SyncBannerContent.Warning ? Theme.warning
                                : content.tone === SyncBannerContent.Expense ? Theme.expense
                                : Theme.textSecondary

    visible: content.shown
    implicitWidth: row.implicitWidth + 28
    implicitHeight: visible ? row.implicitHeight + 16 : 0
    color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.12)

    SyncBannerContent {
        id: content
        state: root.syncState
        message: root.message
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 8

        LMSymbol {
            objectName: "syncBannerSymbol"
            symbol: content.symbol
            color: root.tone
        }

        LMText {
            objectName: "syncBannerText"
            Layout.fillWidth: true
            text: content.text
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: root.tone
        }

        T.AbstractButton {
            objectName: "syncBannerRetry"
            visible: root.canRetry
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            contentItem: LMText {
                text: "重试"
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                color: root.tone
            }
            onClicked: root.retryClicked()

            LMFocusRing {}
        }
    }
}
