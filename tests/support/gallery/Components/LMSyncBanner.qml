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
        anchors.topMargin: 16
        spacing: 12

        LMSyncBanner {
            Layout.fillWidth: true
            syncState: SyncBannerContent.Idle
            canRetry: true
        }

        LMSyncBanner {
            Layout.fillWidth: true
            syncState: SyncBannerContent.Syncing
            canRetry: true
        }

        LMSyncBanner {
            Layout.fillWidth: true
            syncState: SyncBannerContent.Offline
            canRetry: true
        }

        LMSyncBanner {
            Layout.fillWidth: true
            syncState: SyncBannerContent.Failed
            message: "/api/tasks 请求失败：500 服务器开小差了"
            canRetry: true
        }

        LMSyncBanner {
            Layout.fillWidth: true
            syncState: SyncBannerContent.Offline
        }
    }
}
