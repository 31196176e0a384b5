pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The materials section: the guide with its notice, the submit card, then the thumbnails and the
// groups by parse state, and the delete confirmation. The list is read again each time the section is
// built; every rule is the view-model's.
ColumnLayout {
    id: root

    required property InsuranceRootViewModel frame
    readonly property InsuranceMaterialsViewModel model: materials

    spacing: 14

    InsuranceMaterialsViewModel {
        id: materials
        root: root.frame
        onAsksToDeleteChanged: {
            if (materials.asksToDelete)
                deleteDialog.open();
        }
    }

    Component.onCompleted: materials.reload()

    LMCard {
        objectName: "materialsGuide"
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            LMCardTitle {
                Layout.fillWidth: true
                text: "🤖 3 步完成录入"
            }

            LMLinkButton {
                objectName: "materialsGuideToggle"
                pixelSize: TextStyle.caption2
                text: materials.guideToggleTitle
                onClicked: materials.toggleSubmit()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Repeater {
                model: [
                    { number: "1️⃣", text: "粘贴保单原文（OCR / 保单文字 / URL）→ 存为待解析材料" },
                    { number: "2️⃣", text: "原文已存在这里，解析服务恢复后可一键入库" },
                    { number: "3️⃣", text: "也可以现在就用这份原文手动录入保单（关键字段会自动预填）" }
                ]

                RowLayout {
                    id: step
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "materialsGuideNumber"
                        Layout.alignment: Qt.AlignTop
                        text: EmojiFont.shown(step.modelData.number)
                        textFormat: Text.PlainText
                        font: EmojiFont.font(TextStyle.body)
                        color: Theme.text
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: step.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.caption
                        color: Theme.textSecondary
                    }
                }
            }
        }

        Text {
            objectName: "materialsNotice"
            Layout.fillWidth: true
            visible: materials.notice !== ""
            text: materials.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.warning
        }
    }

    LMCard {
        objectName: "materialsSubmit"
        Layout.fillWidth: true
        visible: materials.showSubmit

        LMCardTitle {
            Layout.fillWidth: true
            text: "📥 新建材料"
        }

        InsurancePickerRow {
            objectName: "materialType"
            Layout.fillWidth: true
            label: "材料类型"
            selection: materials.materialType
            options: materials.typeOptions
            onActivated: optionId => materials.materialType = optionId
        }

        LMField {
            objectName: "materialFilename"
            Layout.fillWidth: true
            label: "文件名 / 标题"
            placeholder: "如：安澜人寿康健一生重疾险-张伟-20240517.pdf"
            text: materials.filename
            onTextEdited: materials.filename = text
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 5

            Text {
                text: "保单原文（粘贴 OCR / 文字 / URL）"
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(140, rawEditor.implicitHeight + 12)
                radius: 9
                color: Theme.surfaceAlt

                TextEdit {
                    id: rawEditor
                    objectName: "materialRawText"
                    anchors.fill: parent
                    anchors.margins: 6
                    text: materials.rawText
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    font.pixelSize: TextStyle.footnote
                    color: Theme.text
                    selectionColor: Theme.accent
                    onTextChanged: {
                        if (text !== materials.rawText)
                            materials.rawText = text;
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            T.AbstractButton {
                id: cancel
                objectName: "materialsCancel"
                implicitWidth: implicitContentWidth + 8
                implicitHeight: implicitContentHeight + 8
                text: "取消"
                Accessible.name: "取消"
                onClicked: materials.showSubmit = false

                contentItem: Text {
                    text: cancel.text
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.subheadline
                    color: Theme.textSecondary
                }

                LMFocusRing {}
            }

            Item {
                Layout.fillWidth: true
            }

            LMPrimaryButton {
                objectName: "materialsSubmitButton"
                Layout.preferredWidth: 160
                text: materials.submitTitle
                enabled: materials.canSubmit
                onClicked: materials.submitTapped()
            }
        }
    }

    LMCard {
        objectName: "materialsLoading"
        Layout.fillWidth: true
        visible: materials.showsLoadingCard

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "hourglass"
            title: "加载中…"
        }
    }

    LMCard {
        objectName: "materialsEmpty"
        Layout.fillWidth: true
        visible: materials.showsEmptyCard

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "doc.text"
            title: "还没有上传过保单材料"
            message: "把保单关键文字粘贴进来，之后随时翻出来对照"
        }

        LMPrimaryButton {
            objectName: "materialsFirstUpload"
            Layout.fillWidth: true
            text: "➕ 上传第一份保单"
            onClicked: materials.showSubmit = true
        }
    }

    LMCard {
        objectName: "materialsThumbnails"
        Layout.fillWidth: true
        visible: materials.hasMaterials

        LMCardTitle {
            Layout.fillWidth: true
            text: materials.thumbnailTitle
        }

        // Adaptive columns: as many of at least 140 points as fit, sharing the width; a tile takes
        // one column whatever the number of materials.
        Item {
            id: grid
            objectName: "materialTiles"

            readonly property int columnCount: Math.max(1, Math.floor((width + tiles.columnSpacing) / (140 + tiles.columnSpacing)))
            readonly property real columnWidth: (width - (columnCount - 1) * tiles.columnSpacing) / columnCount

            Layout.fillWidth: true
            implicitHeight: tiles.implicitHeight

            Grid {
                id: tiles
                width: grid.width
                columns: grid.columnCount
                columnSpacing: 10
                rowSpacing: 10

                Repeater {
                    model: materials.tiles

                    T.AbstractButton {
                        id: tile
                        required property insuranceMaterialTileContent tile
                        required property InsuranceMaterialThumb thumb
                        objectName: "materialTile"
                        width: grid.columnWidth
                        padding: 8
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        Accessible.name: tile.tile.fileName
                        onClicked: materials.openMaterial(tile.tile.materialId)

                        background: Rectangle {
                            radius: 10
                            color: Theme.surfaceAlt
                        }

                        LMFocusRing {
                            radius: 13
                        }

                        contentItem: ColumnLayout {
                            spacing: 4

                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: width * 3 / 4
                                radius: 8
                                color: Theme.surfaceAlt
                                border.color: Theme.separator
                                border.width: 0.5

                                LMSymbol {
                                    anchors.centerIn: parent
                                    visible: !tile.thumb || !tile.thumb.hasImage
                                    symbol: tile.tile.typeIcon
                                    size: 22
                                    color: Theme.textTertiary
                                }

                                InsuranceMaterialImageItem {
                                    objectName: "materialPicture"
                                    anchors.fill: parent
                                    visible: tile.thumb !== null && tile.thumb.hasImage
                                    thumb: tile.thumb
                                    radius: 8
                                }

                                Rectangle {
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    anchors.margins: 4
                                    width: 18
                                    height: 18
                                    radius: width / 2
                                    color: InsuranceColors.of(tile.tile.statusTint)

                                    LMSymbol {
                                        anchors.centerIn: parent
                                        symbol: tile.tile.statusSymbol
                                        size: 10
                                        color: "white"
                                    }
                                }
                            }

                            Text {
                                objectName: "materialTileName"
                                Layout.fillWidth: true
                                text: tile.tile.fileName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption2
                                color: Theme.text
                            }

                            Text {
                                visible: tile.tile.sizeText !== ""
                                text: tile.tile.sizeText
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }
                        }
                    }
                }
            }
        }
    }

    MaterialGroup {
        objectName: "materialsPending"
        shown: materials.hasPending
        title: materials.pendingTitle
        tint: Theme.warning
        rows: materials.pendingRows
    }

    MaterialGroup {
        objectName: "materialsFailed"
        shown: materials.hasFailed
        title: materials.failedTitle
        tint: Theme.expense
        rows: materials.failedRows
    }

    MaterialGroup {
        objectName: "materialsParsed"
        shown: materials.hasParsed
        title: materials.parsedTitle
        tint: Theme.income
        rows: materials.parsedRows
    }

    Text {
        objectName: "materialsError"
        Layout.fillWidth: true
        visible: materials.errorText !== ""
        text: materials.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: Theme.expense
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "materialsDeleteDialog"
        title: "删除材料"
        message: materials.deleteMessage
        onConfirmed: materials.confirmDelete()
        onCancelled: materials.dismissDelete()
    }

    component MaterialGroup: LMCard {
        id: group

        property bool shown
        property string title
        property color tint
        property KeyedListModel rows

        Layout.fillWidth: true
        visible: group.shown

        Text {
            Layout.fillWidth: true
            text: group.title
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: group.tint
        }

        Repeater {
            model: group.rows

            ColumnLayout {
                id: materialRow
                required property insuranceMaterialRowContent row
                objectName: "materialRow"
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    LMSymbol {
                        symbol: materialRow.row.typeIcon
                        size: 15
                        color: Theme.textSecondary
                    }

                    // Shrinks, elided, before the chip and the state symbol are pushed out. Its natural
                    // width is rounded up: the layout rounds to whole pixels, and a fraction short would
                    // elide the end of a name that fits.
                    Text {
                        objectName: "materialRowName"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: materialRow.row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.Medium
                        color: Theme.text
                    }

                    LMTagChip {
                        Layout.maximumWidth: 150
                        clip: true
                        visible: materialRow.row.linkedChip !== ""
                        text: materialRow.row.linkedChip
                        tint: Theme.income
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    LMSymbol {
                        symbol: materialRow.row.statusSymbol
                        size: 13
                        color: InsuranceColors.of(materialRow.row.statusTint)
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: materialRow.row.metaLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }

                Text {
                    Layout.fillWidth: true
                    text: materialRow.row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: materialRow.row.hasText ? Theme.textSecondary : Theme.textTertiary
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    LMLinkButton {
                        objectName: "materialViewPolicy"
                        pixelSize: TextStyle.caption2
                        visible: materialRow.row.showsViewPolicy
                        text: "查看保单"
                        onClicked: materials.viewPolicy(materialRow.row.materialId)
                    }

                    Text {
                        visible: materialRow.row.showsViewPolicy
                        text: "已入库"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption2
                        color: Theme.income
                    }

                    LMLinkButton {
                        objectName: "materialManualEntry"
                        pixelSize: TextStyle.caption2
                        visible: materialRow.row.showsManualEntry
                        text: "用这份原文录入保单"
                        onClicked: materials.enterManually(materialRow.row.materialId)
                    }

                    LMLinkButton {
                        objectName: "materialCopyId"
                        pixelSize: TextStyle.caption2
                        visible: materialRow.row.showsCopyId
                        text: "📋 复制 ID"
                        onClicked: materials.copyId(materialRow.row.materialId)
                    }

                    LMTagChip {
                        visible: materialRow.row.copied
                        text: "已复制 ✓"
                        tint: Theme.income
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    LMLinkButton {
                        objectName: "materialDelete"
                        pixelSize: TextStyle.caption2
                        text: "删除"
                        tint: Theme.expense
                        onClicked: materials.askToDelete(materialRow.row.materialId)
                    }
                }
            }
        }
    }
}
