pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The overview section: the four totals, the cover by policy type, each member's cover and gaps, the
// server's advice and alerts, and the add button. Everything shown comes from `content`; every tap
// goes back to the tab as a signal.
ColumnLayout {
    id: root

    required property InsuranceOverviewContent content

    signal openPolicy(string policyId)
    signal manageMembers
    signal addPolicy
    signal editMember(string memberId)
    signal viewPolicies(string memberId)

    spacing: 14

    GridLayout {
        objectName: "overviewTiles"
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: root.content.tiles

            LMStatTile {
                required property insuranceOverviewTile modelData
                objectName: "overviewTile"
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
        objectName: "typeCard"
        Layout.fillWidth: true
        visible: root.content.showsTypeCard

        LMCardTitle {
            text: "📊 险种分布"
        }

        Repeater {
            model: root.content.typeRows

            Item {
                id: typeRow
                required property insuranceTypeRow modelData
                objectName: "typeRow"
                Layout.fillWidth: true
                implicitHeight: typeLine.implicitHeight

                Rectangle {
                    width: 3
                    height: parent.height
                    color: Theme.hex(typeRow.modelData.color)
                }

                RowLayout {
                    id: typeLine
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 8
                    spacing: 6

                    PlainText {
                        text: EmojiFont.shown(typeRow.modelData.icon)
                        font: EmojiFont.font(TextStyle.subheadline)
                    }

                    PlainText {
                        Layout.fillWidth: true
                        text: typeRow.modelData.label
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.subheadline
                        color: Theme.text
                    }

                    PlainText {
                        text: typeRow.modelData.countText
                        font.pixelSize: TextStyle.footnote
                        color: Theme.textSecondary
                    }

                    PlainText {
                        text: typeRow.modelData.amountText
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.hex(typeRow.modelData.color)
                    }
                }
            }
        }
    }

    LMCard {
        objectName: "membersCard"
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 4

            LMCardTitle {
                Layout.fillWidth: true
                text: "👨👩👧 家庭成员保障概览"
            }

            LMLinkButton {
                objectName: "manageMembers"
                pixelSize: TextStyle.footnote
                text: "管理成员"
                onClicked: root.manageMembers()
            }
        }

        ColumnLayout {
            objectName: "noMembers"
            Layout.fillWidth: true
            visible: !root.content.hasMembers
            spacing: 10

            LMEmptyState {
                Layout.fillWidth: true
                symbol: "person.2"
                title: "还没有家庭成员"
                message: "先添加成员，再录入他们的保单"
            }

            LMPrimaryButton {
                objectName: "addFirstMember"
                Layout.fillWidth: true
                text: "+ 添加第一个成员"
                onClicked: root.manageMembers()
            }
        }

        Repeater {
            model: root.content.memberCards

            MemberCard {
                Layout.fillWidth: true
            }
        }

        LMEmptyState {
            objectName: "noCoverage"
            Layout.fillWidth: true
            visible: root.content.showsNoCoverage
            symbol: "shield"
            title: "暂无保障数据"
            message: "添加保单后这里会显示每个成员的保障缺口"
        }
    }

    LMCard {
        objectName: "adviceCard"
        Layout.fillWidth: true
        visible: root.content.showsAdviceCard

        LMCardTitle {
            text: "🤖 AI 建议"
        }

        PlainText {
            objectName: "adviceText"
            Layout.fillWidth: true
            visible: root.content.adviceText !== ""
            text: root.content.adviceText
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.subheadline
            color: Theme.text
        }

        Repeater {
            model: root.content.alertRows

            T.AbstractButton {
                id: alertRow
                required property insuranceAlertRow modelData
                objectName: "alertRow"
                Layout.fillWidth: true
                implicitHeight: implicitContentHeight
                onClicked: {
                    if (alertRow.modelData.policyId !== "")
                        root.openPolicy(alertRow.modelData.policyId);
                }

                contentItem: RowLayout {
                    spacing: 6

                    PlainText {
                        Layout.alignment: Qt.AlignTop
                        text: EmojiFont.shown(alertRow.modelData.icon)
                        font: EmojiFont.font(TextStyle.caption)
                    }

                    PlainText {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: alertRow.modelData.title
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.caption
                        color: Theme.textSecondary
                    }
                }

                LMFocusRing {}
            }
        }
    }

    LMPrimaryButton {
        objectName: "overviewAddPolicy"
        Layout.fillWidth: true
        text: "+ 添加保单"
        onClicked: root.addPolicy()
    }

    component PlainText: Text {
        textFormat: Text.PlainText
    }

    component MemberCard: LMCard {
        id: memberCard

        required property insuranceMemberCardContent card

        objectName: "memberCard"

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                PlainText {
                    objectName: "memberName"
                    Layout.fillWidth: true
                    text: memberCard.card.name
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.subheadline
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                Rectangle {
                    objectName: "relationChip"
                    readonly property color tint: Theme.hex(memberCard.card.relationColor)
                    implicitWidth: relationText.implicitWidth + 12
                    implicitHeight: relationText.implicitHeight + 4
                    radius: 5
                    color: Qt.rgba(tint.r, tint.g, tint.b, 0.14)

                    PlainText {
                        id: relationText
                        x: 6
                        y: 2
                        text: memberCard.card.relationLabel
                        font.pixelSize: TextStyle.caption2
                        font.weight: Font.DemiBold
                        color: parent.tint
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    visible: memberCard.card.birthDate !== ""
                    spacing: 3

                    LMSymbol {
                        symbol: "birthday.cake"
                        size: TextStyle.caption
                        color: Theme.textTertiary
                    }

                    PlainText {
                        text: memberCard.card.birthDate
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }
                }

                PlainText {
                    text: memberCard.card.policyCountText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Item {
                    Layout.fillWidth: true
                }

                LMLinkButton {
                    objectName: "editMember"
                    pixelSize: TextStyle.footnote
                    text: "编辑"
                    onClicked: root.editMember(memberCard.card.memberId)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: memberCard.card.cells

                    RowLayout {
                        id: cellRow
                        required property insuranceCoverageCell modelData
                        objectName: "coverageCell"
                        Layout.fillWidth: true
                        spacing: 6

                        PlainText {
                            text: EmojiFont.shown(cellRow.modelData.icon)
                            font: EmojiFont.font(TextStyle.footnote)
                        }

                        PlainText {
                            Layout.fillWidth: true
                            text: cellRow.modelData.label
                            font.pixelSize: TextStyle.footnote
                            color: Theme.textSecondary
                        }

                        PlainText {
                            objectName: "coverageCellValue"
                            text: cellRow.modelData.text
                            font.pixelSize: TextStyle.footnote
                            font.weight: Font.DemiBold
                            color: InsuranceColors.of(cellRow.modelData.tint)
                        }
                    }
                }
            }

            PlainText {
                objectName: "gapSentence"
                Layout.fillWidth: true
                visible: memberCard.card.gapSentence !== ""
                text: memberCard.card.gapSentence
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption
                color: Theme.warning
            }

            T.AbstractButton {
                id: viewPolicies
                objectName: "viewPolicies"
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                onClicked: root.viewPolicies(memberCard.card.memberId)

                contentItem: RowLayout {
                    spacing: 4

                    PlainText {
                        text: "查看保单"
                        font.pixelSize: TextStyle.footnote
                        color: Theme.accent
                    }

                    LMSymbol {
                        symbol: "arrow.right"
                        size: 9
                        color: Theme.accent
                    }
                }

                LMFocusRing {}
            }
        }
    }
}
