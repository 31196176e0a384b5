pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// The family members: a card per member of the tab with its relation, birth day, age, policies and
// notes. Adding and editing open the tab's member editor; deleting asks through the tab.
ColumnLayout {
    id: root

    required property InsuranceRootViewModel frame
    readonly property InsuranceMembersViewModel model: members

    spacing: 14

    InsuranceMembersViewModel {
        id: members
        root: root.frame
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            Layout.fillWidth: true
            text: "👨👩👧 家庭成员"
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }

        LMLinkButton {
            objectName: "addMember"
            text: "+ 添加成员"
            pixelSize: TextStyle.footnote
            onClicked: members.addMember()
        }
    }

    LMCard {
        objectName: "noMembers"
        Layout.fillWidth: true
        visible: !members.hasMembers

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "person.2"
            title: "还没有家庭成员"
            message: "添加成员后才能把保单挂到人头上"
        }

        LMPrimaryButton {
            objectName: "addFirstMember"
            Layout.fillWidth: true
            text: "+ 添加第一个成员"
            onClicked: members.addMember()
        }
    }

    Repeater {
        model: members.cards

        LMCard {
            id: card

            required property insuranceMemberRowContent card
            readonly property color relationTint: Theme.hex(card.card.relationColor)

            objectName: "memberCard"
            Layout.fillWidth: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    objectName: "memberName"
                    Layout.fillWidth: true
                    text: card.card.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.body
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                Rectangle {
                    objectName: "relationTag"
                    implicitWidth: relationText.implicitWidth + 12
                    implicitHeight: relationText.implicitHeight + 4
                    radius: 5
                    color: Qt.rgba(card.relationTint.r, card.relationTint.g, card.relationTint.b, 0.14)

                    Text {
                        id: relationText
                        x: 6
                        y: 2
                        text: card.card.relationLabel
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption2
                        font.weight: Font.DemiBold
                        color: card.relationTint
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Fact {
                    objectName: "birthFact"
                    visible: card.card.birthDate !== ""
                    symbol: "birthday.cake"
                    text: card.card.birthDate
                }

                Fact {
                    objectName: "ageFact"
                    visible: card.card.ageText !== ""
                    symbol: "calendar"
                    text: card.card.ageText
                }

                Fact {
                    objectName: "policyCountFact"
                    symbol: "doc.text"
                    text: card.card.policyCountText
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            Text {
                objectName: "memberNotes"
                Layout.fillWidth: true
                visible: card.card.notes !== ""
                text: card.card.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption
                color: Theme.textSecondary
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 14

                LMLinkButton {
                    objectName: "editMember"
                    text: "✏️ 编辑"
                    onClicked: members.editMember(card.card.memberId)
                }

                LMLinkButton {
                    objectName: "deleteMember"
                    text: "🗑 删除"
                    tint: Theme.expense
                    onClicked: members.deleteMember(card.card.memberId)
                }

                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    component Fact: RowLayout {
        id: fact

        property string symbol
        property string text

        spacing: 3

        LMSymbol {
            symbol: fact.symbol
            size: TextStyle.caption2
            color: Theme.textTertiary
        }

        Text {
            text: fact.text
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }

}
