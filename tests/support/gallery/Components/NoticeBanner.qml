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

        NoticeBanner {
            Layout.fillWidth: true
            text: "已删除"
            isError: false
        }

        NoticeBanner {
            Layout.fillWidth: true
            text: "密码错误或未登录（401）"
        }

        NoticeBanner {
            Layout.fillWidth: true
            text: "/api/bookmarks/bookmarks/reorder 请求失败：网络不可达（已尝试：https://lumora.example.com → http://192.168.1.20:8080）：连接被拒绝 <b>不是标记</b>"
        }
    }
}
