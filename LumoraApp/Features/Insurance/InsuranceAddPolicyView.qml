pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// The add section: the two ways in (typing the policy below, or storing its text under 材料解析
// first), then the tab's form of a new policy, pre-filled from a waiting draft; without members a
// notice stands in its place. A save goes to the tab through the form.
ColumnLayout {
    id: root

    required property AppState appState
    required property InsuranceRootViewModel frame

    spacing: 14

    LMCard {
        Layout.fillWidth: true

        LMText {
            Layout.fillWidth: true
            text: "选择输入方式"
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            ModeCard {
                objectName: "addManual"
                emoji: "✍️"
                title: "手动填写"
                desc: "逐字段填入保单信息"
                tint: Theme.accent
            }

            ModeCard {
                objectName: "addFromMaterials"
                emoji: "🤖"
                title: "AI 解析"
                desc: "粘贴保单文字 → 存材料 → 手动入库"
                tint: Theme.hex("#7B96B5")
                onClicked: root.frame.openMaterials()
            }
        }

        LMText {
            Layout.fillWidth: true
            text: "方式 1（手动）：在下面直接录入。方式 2（AI）：到「材料解析」页粘贴保单原文，后端解析接口暂时不可用，先存成材料再手动录入。"
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }

    LMCard {
        objectName: "addNoMembers"
        Layout.fillWidth: true
        visible: !root.frame.hasMembers

        LMEmptyState {
            Layout.fillWidth: true
            symbol: "person.2"
            title: "请先添加家庭成员"
            message: "保单必须挂到某个成员名下"
        }
    }

    // The tab keeps a form for as long as this section shows.
    InsurancePolicyFormView {
        objectName: "addForm"
        Layout.fillWidth: true
        visible: root.frame.hasMembers
        appState: root.appState
        form: root.frame.addForm
    }

    component ModeCard: T.AbstractButton {
        id: card

        property string emoji
        property string title
        property string desc
        property color tint

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 10
        Accessible.name: card.title

        contentItem: ColumnLayout {
            spacing: 3

            LMText {
                text: EmojiFont.shown(card.emoji)
                font: EmojiFont.font(20)
            }

            LMText {
                Layout.fillWidth: true
                text: card.title
                elide: Text.ElideRight
                font.pixelSize: TextStyle.subheadline
                font.weight: Font.DemiBold
                color: Theme.text
            }

            LMText {
                Layout.fillWidth: true
                text: card.desc
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }

            // The shorter card keeps its lines at the top.
            Item {
                Layout.fillHeight: true
            }
        }

        background: Rectangle {
            radius: 11
            color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.1)
            border.color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.35)
            border.width: 0.8
        }

        LMFocusRing {
            radius: 14
        }
    }
}
