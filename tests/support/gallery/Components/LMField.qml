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
        anchors.margins: 16
        spacing: 12

        LMField {
            Layout.fillWidth: true
            label: "名称"
            placeholder: "例如：工作"
        }

        LMField {
            Layout.fillWidth: true
            label: "金额"
            text: "128.50"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
    }
}
