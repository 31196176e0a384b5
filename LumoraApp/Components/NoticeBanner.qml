import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components

// A screen's success or error strip: the full width, tinted at 12 %, the symbol and the whole text
// (wrapped, never cut) in expense or income. Callers place it and give it its outer room; bind it
// to a view-model's NoticeState:
//
//     NoticeBanner { visible: vm.notice.shown; text: vm.notice.text; isError: vm.notice.isError }
Rectangle {
    id: root

    property string text
    property bool isError: true

    readonly property color tone: root.isError ? Theme.expense : Theme.income

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.12)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 6

        LMSymbol {
            objectName: "noticeBannerSymbol"
            symbol: root.isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
            size: TextStyle.caption
            color: root.tone
        }

        LMText {
            objectName: "noticeBannerText"
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: root.tone
        }
    }
}
