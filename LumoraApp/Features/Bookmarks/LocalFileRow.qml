pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// One note of the local-file list on its card: symbol, alias and path; the description; the category
// and tag chips; how often it was used and when it changed; then copy, edit and delete.
LMCard {
    id: row

    required property LocalFilesViewModel viewModel
    required property int fileId
    required property string symbol
    required property string alias
    required property string path
    required property string description
    required property string category
    required property var tags
    required property string accessText
    required property string updatedText

    objectName: "localFileRow." + row.fileId

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 24
            implicitHeight: 24

            LMSymbol {
                anchors.centerIn: parent
                symbol: row.symbol
                size: 18
                color: Theme.accent
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            LMText {
                Layout.fillWidth: true
                text: row.alias
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.body
                color: Theme.text
            }

            LMText {
                objectName: "localFilePath"
                Layout.fillWidth: true
                text: row.path
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }
    }

    LMText {
        Layout.fillWidth: true
        visible: row.description !== ""
        text: row.description
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
        font.pixelSize: TextStyle.caption
        color: Theme.textSecondary
    }

    Flow {
        Layout.fillWidth: true
        spacing: 6

        LMTagChip {
            visible: row.category !== ""
            text: row.category
            tint: Theme.accent
        }

        Repeater {
            model: row.tags

            LMTagChip {
                required property string modelData

                text: modelData
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        RowLayout {
            spacing: 3

            LMSymbol {
                symbol: "clock"
                size: TextStyle.caption2
                color: Theme.textTertiary
            }

            LMText {
                text: row.accessText
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }

        LMText {
            Layout.fillWidth: true
            text: row.updatedText
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }

    RowLayout {
        spacing: 16

        RowButton {
            objectName: "localFileCopy." + row.fileId
            text: "复制路径"
            symbol: "doc.on.doc"
            onClicked: row.viewModel.copyFilePath(row.fileId)
        }

        RowButton {
            objectName: "localFileEdit." + row.fileId
            text: "编辑"
            symbol: "pencil"
            onClicked: row.viewModel.editFile(row.fileId)
        }

        RowButton {
            objectName: "localFileDelete." + row.fileId
            text: "删除"
            symbol: "trash"
            onClicked: row.viewModel.askDelete(row.fileId)
        }
    }

    component RowButton: T.AbstractButton {
        id: button

        property string symbol

        topPadding: 3
        bottomPadding: 3
        implicitWidth: button.implicitContentWidth
        implicitHeight: button.implicitContentHeight + button.topPadding + button.bottomPadding

        contentItem: RowLayout {
            spacing: 4

            LMSymbol {
                symbol: button.symbol
                size: TextStyle.caption
                color: Theme.accent
            }

            LMText {
                text: button.text
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                color: Theme.accent
            }
        }

        // Inside the row, which its list clips.
        LMFocusRing {
            anchors.margins: 2
        }
    }
}
