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

        LMPickerField {
            Layout.fillWidth: true
            label: "类型"
            options: ["并行", "顺序"]
            selection: "并行"
        }

        LMPickerField {
            Layout.fillWidth: true
            label: "所属 Area"
            options: ["无区域", "工作", "家里"]
            selection: "工作"
        }
    }
}
