import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// One ledger entry: the category's badge, title and subtitle, the optional edit and delete buttons and
// the signed amount. The whole row is a tap target. Set `editable`/`deletable` to show the buttons.
T.AbstractButton {
    id: root

    property financeTransactionRowContent content
    property bool editable: false
    property bool deletable: false

    signal editClicked
    signal deleteClicked

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 8
    bottomPadding: 8

    contentItem: RowLayout {
        spacing: 10

        FinanceIconBadge {
            content: root.content.badge
            size: 34
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            LMText {
                objectName: "transactionTitle"
                Layout.fillWidth: true
                text: root.content.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.subheadline
                color: Theme.text
            }

            LMText {
                objectName: "transactionSubtitle"
                Layout.fillWidth: true
                text: root.content.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }

        T.AbstractButton {
            objectName: "transactionEdit"
            visible: root.editable
            padding: 4
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            Accessible.name: "编辑"
            contentItem: LMSymbol {
                symbol: "square.and.pencil"
                size: 13
                color: Theme.textSecondary
            }
            onClicked: root.editClicked()

            LMFocusRing {}
        }

        T.AbstractButton {
            objectName: "transactionDelete"
            visible: root.deletable
            padding: 4
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            Accessible.name: "删除"
            contentItem: LMSymbol {
                symbol: "trash"
                size: 13
                color: Theme.expense
            }
            onClicked: root.deleteClicked()

            LMFocusRing {}
        }

        FinanceAmountText {
            objectName: "transactionAmount"
            Layout.maximumWidth: root.availableWidth * 0.45
            content: root.content.amount
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }

    // Inside the row, which its list clips.
    LMFocusRing {
        anchors.margins: 2
    }
}
