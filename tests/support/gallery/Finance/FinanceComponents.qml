pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance
import Lumora.Gallery

// The ledger's small components with long names, large and negative amounts and missing icons.
Rectangle {
    color: Theme.background
    implicitWidth: 390
    implicitHeight: page.implicitHeight + 32

    GalleryLedger {
        id: ledger
        Component.onCompleted: ledger.prepare()
    }

    ColumnLayout {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 14

        RowLayout {
            spacing: 10

            FinanceIconBadge {
                content: FinanceContents.badge("🍜", "#F26949")
            }

            FinanceIconBadge {
                content: FinanceContents.badge(undefined, undefined)
            }

            FinanceIconBadge {
                size: 48
                content: FinanceContents.badge("🏦", "#0A84FF")
            }

            FinanceTypeDot {
                isIncome: true
            }

            FinanceTypeDot {
                isIncome: false
            }
        }

        FinanceAmountText {
            Layout.fillWidth: true
            content: FinanceContents.amount(12.5, true)
        }

        FinanceAmountText {
            Layout.fillWidth: true
            content: FinanceContents.amount(-1234567.89, false)
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }

        FinanceAmountText {
            Layout.preferredWidth: 90
            content: FinanceContents.amount(98765432.1, true, false)
            font.pixelSize: 20
        }

        FinanceSelectField {
            Layout.fillWidth: true
            label: "账户"
            options: [{ id: "A", label: "现金" }, { id: "B", label: "招商银行信用卡（尾号 8848）一个很长很长的账户名字" }]
            selection: "B"
        }

        FinanceSelectField {
            Layout.fillWidth: true
            label: "分类（选中的已不存在）"
            options: [{ id: "A", label: "现金" }]
            selection: "gone"
        }

        FinanceProgressBar {
            Layout.fillWidth: true
            content: FinanceContents.bar(0)
        }

        FinanceProgressBar {
            Layout.fillWidth: true
            content: FinanceContents.bar(45)
        }

        FinanceProgressBar {
            Layout.fillWidth: true
            content: FinanceContents.bar(85, "warn")
        }

        FinanceProgressBar {
            Layout.fillWidth: true
            barHeight: 10
            content: FinanceContents.bar(250, "over")
        }

        FinanceIconPalette {
            Layout.fillWidth: true
            title: "图标"
            icon: "🚌"
            icons: ["🍜", "🚌", "🛒", "🏠", "🎮", "💊", "✈️", "📚", "🎁"]
        }

        FinanceColorPalette {
            Layout.fillWidth: true
            title: "颜色（小写的不算同一个）"
            color: "#f26949"
            colors: ["#F26949", "#FF9F0A", "#34C759", "#0A84FF", "#7E57C2", "#8E8E93"]
        }

        FinanceColorPalette {
            Layout.fillWidth: true
            title: "颜色"
            color: "#34C759"
            colors: ["#F26949", "#FF9F0A", "#34C759", "#0A84FF", "#7E57C2", "#8E8E93"]
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: ledger.sampleRows

                ColumnLayout {
                    id: sample

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: 0

                    FinanceRowDivider {
                        visible: sample.index > 0
                    }

                    FinanceTransactionRow {
                        Layout.fillWidth: true
                        content: sample.modelData
                        editable: sample.index === 0
                        deletable: sample.index !== 1
                    }
                }
            }
        }
    }
}
