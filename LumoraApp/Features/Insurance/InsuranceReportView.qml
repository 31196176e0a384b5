pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The report section: copy, share and save above the counts line and the notice, then the report,
// rendered or as its source. The report is shown in its blocks, each laid out on its own; the rendered
// blocks are the app's one rich text, read-only: they open no link and load nothing.
ColumnLayout {
    id: root

    required property InsuranceRootViewModel frame
    readonly property InsuranceReportViewModel model: report

    spacing: 14

    InsuranceReportViewModel {
        id: report
        root: root.frame
    }

    LMCard {
        objectName: "reportHeader"
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            ActionButton {
                objectName: "reportCopy"
                text: "复制"
                symbol: "doc.on.doc"
                onClicked: report.copy()
            }

            ActionButton {
                objectName: "reportShare"
                text: "分享"
                symbol: "square.and.arrow.up"
                onClicked: shareDialog.open(report.shareProposal)
            }

            ActionButton {
                objectName: "reportSave"
                text: "存文件"
                symbol: "arrow.down.doc"
                onClicked: report.save()
            }

            Item {
                Layout.fillWidth: true
            }

            T.AbstractButton {
                id: toggle
                objectName: "reportToggle"
                implicitWidth: implicitContentWidth + 8
                implicitHeight: implicitContentHeight + 4
                text: report.toggleTitle
                Accessible.name: report.toggleTitle
                onClicked: report.toggleSource()

                contentItem: LMText {
                    text: toggle.text
                    font.pixelSize: TextStyle.caption
                    color: Theme.textSecondary
                }

                LMFocusRing {}
            }
        }

        LMText {
            objectName: "reportCounts"
            Layout.fillWidth: true
            text: report.countsLine
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        LMText {
            objectName: "reportNotice"
            Layout.fillWidth: true
            visible: report.notice !== ""
            text: report.notice
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: report.noticeIsError ? Theme.expense : Theme.income
        }
    }

    LMCard {
        objectName: "reportContent"
        Layout.fillWidth: true

        Repeater {
            objectName: "reportSource"
            model: report.showSource ? report.sourceBlocks : []

            TextEdit {
                required property string modelData
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                text: modelData
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.family: "monospace"
                font.pixelSize: 11
                color: Theme.textSecondary
                selectionColor: Theme.accent
            }
        }

        Repeater {
            objectName: "reportPreview"
            model: report.showSource ? [] : report.previewBlocks

            TextEdit {
                required property insuranceReportBlock modelData
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: modelData.rich
                text: modelData.text
                textFormat: modelData.rich ? TextEdit.RichText : TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.pixelSize: TextStyle.footnote
                color: Theme.text
                selectionColor: Theme.accent
            }
        }
    }

    // Where a share sheet would be: the user picks where the report goes.
    LMFileDialog {
        id: shareDialog
        objectName: "reportShareDialog"
        title: "家庭保障报告"
        saving: true
        nameFilters: ["Markdown (*.md)"]
        onAccepted: file => report.shareTo(file)
    }

    component ActionButton: T.AbstractButton {
        id: action

        property string symbol

        implicitWidth: implicitContentWidth + 4
        implicitHeight: implicitContentHeight + 4
        Accessible.name: action.text

        contentItem: RowLayout {
            spacing: 3

            LMSymbol {
                symbol: action.symbol
                size: TextStyle.caption
                color: Theme.accent
            }

            LMText {
                text: action.text
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                color: Theme.accent
            }
        }

        LMFocusRing {}
    }
}
