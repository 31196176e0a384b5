pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The policy library: the three filters above the tab's policies. Its own filters start empty each
// time the section is built; the member filter is the tab's. Every action goes back to the tab.
ColumnLayout {
    id: root

    required property InsuranceRootViewModel frame
    readonly property InsurancePolicyListViewModel model: list

    spacing: 12

    InsurancePolicyListViewModel {
        id: list
        root: root.frame
    }

    LMCard {
        objectName: "policyFilters"
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: "筛选"
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.subheadline
                font.weight: Font.DemiBold
                color: Theme.textSecondary
            }

            LMLinkButton {
                objectName: "clearFilters"
                visible: list.hasFilter
                text: "清除筛选"
                onClicked: list.clearFilters()
            }
        }

        InsurancePickerRow {
            objectName: "memberFilter"
            Layout.fillWidth: true
            label: "成员"
            selection: list.memberFilter
            options: list.memberOptions
            onActivated: optionId => list.chooseMember(optionId)
        }

        InsurancePickerRow {
            objectName: "typeFilter"
            Layout.fillWidth: true
            label: "险种"
            selection: list.typeFilter
            options: list.typeOptions
            onActivated: optionId => list.chooseType(optionId)
        }

        InsurancePickerRow {
            objectName: "statusFilter"
            Layout.fillWidth: true
            label: "状态"
            selection: list.statusFilter
            options: list.statusOptions
            onActivated: optionId => list.chooseStatus(optionId)
        }
    }

    LMCard {
        objectName: "noPolicies"
        Layout.fillWidth: true
        visible: list.showsEmpty

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "doc.text"
            title: list.emptyTitle
            message: list.emptyMessage
        }

        LMPrimaryButton {
            objectName: "noPoliciesButton"
            Layout.fillWidth: true
            text: list.emptyButton
            onClicked: list.emptyButtonTapped()
        }
    }

    Repeater {
        model: list.cards

        LMCard {
            id: card

            required property insurancePolicyCardContent card
            readonly property color typeColor: Theme.hex(card.card.typeColor)

            objectName: "policyCard"
            Layout.fillWidth: true

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: menuButton.popup()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 34
                    implicitHeight: 34
                    radius: 9
                    color: Qt.rgba(card.typeColor.r, card.typeColor.g, card.typeColor.b, 0.14)

                    Text {
                        anchors.centerIn: parent
                        text: card.card.typeIcon
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        color: card.typeColor
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 3

                    Text {
                        objectName: "policyTitle"
                        Layout.fillWidth: true
                        text: card.card.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }

                    Text {
                        objectName: "policySubtitle"
                        Layout.fillWidth: true
                        text: card.card.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }
                }

                InsuranceActionMenu {
                    id: menuButton
                    objectName: "policyMenu"
                    Layout.alignment: Qt.AlignTop
                    actions: [
                        {
                            text: "编辑",
                            symbol: "pencil",
                            destructive: false
                        },
                        {
                            text: "删除",
                            symbol: "trash",
                            destructive: true
                        }
                    ]
                    onTriggered: index => {
                        if (index === 0)
                            list.editPolicy(card.card.policyId);
                        else
                            list.deletePolicy(card.card.policyId);
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 4

                Repeater {
                    model: card.card.cells

                    RowLayout {
                        id: cell
                        required property insuranceMetaCell modelData
                        objectName: "policyCell"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 4

                        Text {
                            text: cell.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }

                        Text {
                            objectName: "policyCellValue"
                            Layout.fillWidth: true
                            text: cell.modelData.value
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption2
                            font.weight: Font.DemiBold
                            color: InsuranceColors.of(cell.modelData.tint)
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                InsuranceRenewalBadge {
                    appState: root.frame.appState
                    renewalDate: card.card.renewalDate
                }

                LMTagChip {
                    objectName: "frequencyChip"
                    visible: card.card.frequencyText !== ""
                    text: card.card.frequencyText
                }

                Item {
                    Layout.fillWidth: true
                }

                LMLinkButton {
                    objectName: "openPolicy"
                    text: "详情"
                    bold: true
                    onClicked: list.openPolicy(card.card.policyId)
                }
            }
        }
    }

}
