pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// Shown after each export: "导出完成" and the button that asks for a place to save a copy (the platform
// has no share control here; the presenter's save dialog answers saveRequested()). A failed copy shows
// below it; the export stays.
LMSheet {
    id: sheet

    required property BookmarkHomeActions actions

    signal saveRequested

    objectName: "bookmarksExportSheet"
    leadingText: "完成"
    medium: true

    content: Component {
        ColumnLayout {
            spacing: 18

            LMSymbol {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                symbol: "checkmark.circle.fill"
                size: 40
                color: Theme.accent
            }

            LMText {
                objectName: "exportDoneTitle"
                Layout.alignment: Qt.AlignHCenter
                text: "导出完成"
                font.pixelSize: TextStyle.headline
                font.weight: Font.DemiBold
                color: Theme.text
            }

            LMText {
                objectName: "exportFileName"
                Layout.alignment: Qt.AlignHCenter
                text: sheet.actions.exportFileName
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }

            LMPrimaryButton {
                objectName: "exportSaveAs"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: "保存到「文件」或分享"
                symbol: "square.and.arrow.up"
                onClicked: sheet.saveRequested()
            }

            LMFormMessage {
                objectName: "exportSaveError"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: sheet.actions.exportSaveError
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
