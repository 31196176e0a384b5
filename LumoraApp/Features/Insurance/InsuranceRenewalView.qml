pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The renewal calendar: the four totals, the tier cards, this year's twelve months and this month's
// renewals. Everything shown comes from the plan; a tap on a policy goes back to the tab.
ColumnLayout {
    id: root

    required property InsuranceRootViewModel frame
    readonly property InsuranceRenewalViewModel model: plan

    spacing: 14

    InsuranceRenewalViewModel {
        id: plan
        root: root.frame
    }

    GridLayout {
        objectName: "renewalTiles"
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: plan.tiles

            LMStatTile {
                required property insuranceOverviewTile modelData
                objectName: "renewalTile"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: modelData.label
                value: modelData.value
                tint: InsuranceColors.of(modelData.tint)
                caption: modelData.caption
            }
        }
    }

    LMCard {
        objectName: "renewalEmpty"
        Layout.fillWidth: true
        visible: plan.isEmpty

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "calendar"
            title: "没有需要续费的保单"
            message: "给保单填上「下次续费日」，这里就会提前提醒"
        }
    }

    Repeater {
        model: plan.isEmpty ? [] : plan.tierCards

        LMCard {
            id: tierCard
            required property insuranceRenewalTierCard modelData
            objectName: "renewalTierCard"
            Layout.fillWidth: true

            LMCardTitle {
                Layout.fillWidth: true
                text: tierCard.modelData.title
                color: Theme.hex(tierCard.modelData.tint)
            }

            Repeater {
                model: tierCard.modelData.rows

                RenewalRow {
                    Layout.fillWidth: true
                }
            }
        }
    }

    LMCard {
        objectName: "renewalYearGrid"
        Layout.fillWidth: true
        visible: !plan.isEmpty

        LMCardTitle {
            Layout.fillWidth: true
            text: plan.gridTitle
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 8
            rowSpacing: 8

            Repeater {
                model: plan.months

                Rectangle {
                    id: cell
                    required property insuranceRenewalMonth modelData
                    objectName: "renewalMonth." + modelData.key
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    implicitHeight: Math.max(62, cellColumn.implicitHeight + 12)
                    radius: 9
                    color: modelData.isCurrent ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.08)
                                               : Qt.rgba(Theme.surfaceAlt.r, Theme.surfaceAlt.g, Theme.surfaceAlt.b, 0.5)

                    ColumnLayout {
                        id: cellColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 6
                        spacing: 4

                        RowLayout {
                            spacing: 4

                            Text {
                                text: cell.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.caption2
                                font.weight: Font.DemiBold
                                color: cell.modelData.isCurrent ? Theme.accent : Theme.textSecondary
                            }

                            Text {
                                visible: cell.modelData.isCurrent
                                text: "本月"
                                textFormat: Text.PlainText
                                font.pixelSize: 9
                                color: Theme.accent
                            }
                        }

                        Text {
                            visible: cell.modelData.amountText !== ""
                            text: cell.modelData.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: Theme.textTertiary
                        }

                        Repeater {
                            model: cell.modelData.lines

                            T.AbstractButton {
                                id: line
                                required property insuranceRenewalCellLine modelData
                                objectName: "renewalCellLine"
                                Layout.fillWidth: true
                                implicitHeight: Math.max(implicitContentHeight, 12)
                                Accessible.name: modelData.name
                                onClicked: plan.openPolicy(modelData.policyId)

                                background: Item {
                                    Rectangle {
                                        width: 3
                                        height: parent.height
                                        color: Theme.hex(line.modelData.tint)
                                    }
                                }

                                contentItem: Text {
                                    leftPadding: 7
                                    text: line.modelData.name
                                    textFormat: Text.PlainText
                                    clip: true
                                    font.pixelSize: 10
                                    color: Theme.text
                                }

                                LMFocusRing {}
                            }
                        }

                        Text {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            visible: cell.modelData.lines.length === 0
                            horizontalAlignment: Text.AlignHCenter
                            text: "—"
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Qt.rgba(Theme.textTertiary.r, Theme.textTertiary.g, Theme.textTertiary.b, 0.6)
                        }
                    }
                }
            }
        }
    }

    LMCard {
        objectName: "renewalThisMonth"
        Layout.fillWidth: true
        visible: !plan.isEmpty && plan.monthCardTitle !== ""

        LMCardTitle {
            Layout.fillWidth: true
            text: plan.monthCardTitle
        }

        Repeater {
            model: plan.monthRows

            RenewalRow {
                Layout.fillWidth: true
            }
        }
    }

    component RenewalRow: T.AbstractButton {
        id: row

        required property insuranceRenewalRow modelData

        objectName: "renewalRow"
        implicitHeight: implicitContentHeight + 4
        Accessible.name: modelData.title
        onClicked: plan.openPolicy(modelData.policyId)

        contentItem: RowLayout {
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                Text {
                    Layout.fillWidth: true
                    text: row.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                Text {
                    Layout.fillWidth: true
                    text: row.modelData.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.caption2
                    color: Theme.textTertiary
                }
            }

            Text {
                text: row.modelData.countdown
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.caption2
                font.weight: Font.DemiBold
                color: Theme.hex(row.modelData.tint)
            }
        }

        LMFocusRing {}
    }
}
