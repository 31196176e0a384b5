pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The "导出收藏" choice: HTML (for a browser's import) or JSON; "取消" and any other way out close it.
Popup {
    id: menu

    signal chosen(string format)

    objectName: "bookmarksExportMenu"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 320)
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    background: Rectangle {
        radius: 14
        color: Theme.surface
    }

    ColumnLayout {
        width: menu.availableWidth
        spacing: 0

        LMText {
            Layout.fillWidth: true
            Layout.margins: 16
            horizontalAlignment: Text.AlignHCenter
            text: "导出收藏"
            font.pixelSize: TextStyle.headline
            font.weight: Font.DemiBold
            color: Theme.text
        }

        Repeater {
            model: [
                { name: "html", text: "导出为 HTML（浏览器可导入）" },
                { name: "json", text: "导出为 JSON" },
                { name: "", text: "取消" }
            ]

            T.AbstractButton {
                id: choice

                required property var modelData

                objectName: "bookmarksExport." + (choice.modelData.name !== "" ? choice.modelData.name : "cancel")
                Layout.fillWidth: true
                implicitHeight: TextStyle.body + 28

                contentItem: Item {}

                LMDivider {
                    anchors.left: parent.left
                    anchors.right: parent.right
                }

                LMText {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    horizontalAlignment: Text.AlignHCenter
                    text: choice.modelData.text
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.body
                    font.weight: choice.modelData.name === "" ? Font.DemiBold : Font.Normal
                    color: Theme.accent
                }

                onClicked: {
                    menu.close()
                    if (choice.modelData.name !== "")
                        menu.chosen(choice.modelData.name)
                }

                LMFocusRing {}
            }
        }
    }
}
