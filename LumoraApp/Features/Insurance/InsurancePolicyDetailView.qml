pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Insurance

// A pushed policy's page: the menu in the bar at the top, then the loading or failure state, or the
// header, the four tiles, the renewal line and the tab card. It fetches its policy when asked to
// (the page coming on screen, "刷新") and after each change the tab makes.
Rectangle {
    id: root

    required property InsuranceRootViewModel frame
    required property string policyId
    // The height of the bar at the top, shared with the page's back button.
    property real barHeight: 50
    readonly property InsurancePolicyDetailViewModel model: detail
    readonly property insurancePolicyDetailContent content: detail.content

    color: Theme.background

    InsurancePolicyDetailViewModel {
        id: detail
        root: root.frame
        policyId: root.policyId
    }

    // The trailing end of the bar, before the settings button's corner.
    RowLayout {
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 14
        spacing: 0

        InsuranceActionMenu {
            objectName: "policyDetailMenu"
            symbol: "ellipsis.circle"
            symbolSize: TextStyle.body
            tint: Theme.accent
            actions: [
                {
                    text: "编辑保单",
                    symbol: "pencil",
                    destructive: false
                },
                {
                    text: "删除保单",
                    symbol: "trash",
                    destructive: true
                }
            ]
            onTriggered: index => {
                if (index === 0)
                    detail.editPolicy();
                else
                    detail.deletePolicy();
            }
        }

        LMSettingsCorner {
            Layout.preferredHeight: 0
        }
    }

    Flickable {
        id: page
        objectName: "policyDetailScroller"
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        contentWidth: width
        contentHeight: column.implicitHeight + 30
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            visible: page.contentHeight > page.height
            policy: ScrollBar.AlwaysOn
        }

        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            width: Math.min(page.width, Metrics.contentMaxWidth) - 28
            spacing: 14

            LMEmptyState {
                objectName: "policyLoading"
                Layout.fillWidth: true
                visible: detail.state === "loading"
                symbol: "hourglass"
                title: "加载中…"
            }

            LMCard {
                objectName: "policyFailed"
                Layout.fillWidth: true
                visible: detail.state === "failed"

                LMEmptyState {
                    Layout.fillWidth: true
                    symbol: "exclamationmark.triangle"
                    title: "保单加载失败"
                    message: detail.errorText
                }
            }

            ColumnLayout {
                objectName: "policyShown"
                Layout.fillWidth: true
                visible: detail.state === "shown"
                spacing: 14

                LMPageHeader {
                    objectName: "policyHeader"
                    Layout.fillWidth: true
                    title: root.content.title
                    subtitle: root.content.subtitle

                    T.AbstractButton {
                        objectName: "policyRefresh"
                        implicitWidth: implicitContentWidth + 8
                        implicitHeight: implicitContentHeight + 4
                        Accessible.name: "刷新"
                        onClicked: detail.refresh()

                        contentItem: LMText {
                            text: "刷新"
                            font.pixelSize: TextStyle.caption
                            color: Theme.accent
                        }

                        LMFocusRing {}
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 10

                    Repeater {
                        model: root.content.tiles

                        LMStatTile {
                            required property insuranceOverviewTile modelData
                            objectName: "policyTile"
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

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    InsuranceRenewalBadge {
                        appState: root.frame.appState
                        renewalDate: root.content.renewalDate
                    }

                    Caption {
                        objectName: "renewalText"
                        Layout.fillWidth: true
                        visible: root.content.renewalText !== ""
                        text: root.content.renewalText
                        elide: Text.ElideRight
                        color: Theme.textTertiary
                    }

                    Item {
                        Layout.fillWidth: true
                        visible: root.content.renewalText === ""
                    }
                }

                LMCard {
                    objectName: "policyTabs"
                    Layout.fillWidth: true

                    TabBar {
                        id: tabs
                        objectName: "policyTabBar"
                        Layout.fillWidth: true
                        currentIndex: {
                            const list = detail.tabs;
                            for (let i = 0; i < list.length; ++i) {
                                if (list[i].id === detail.tab)
                                    return i;
                            }
                            return 0;
                        }
                        spacing: 2
                        padding: 2

                        background: Rectangle {
                            radius: 8
                            color: Theme.surfaceAlt
                        }

                        Repeater {
                            model: detail.tabs

                            TabButton {
                                id: tabButton
                                required property var modelData
                                objectName: "policyTab." + modelData.id
                                text: modelData.title
                                onClicked: detail.tab = tabButton.modelData.id

                                contentItem: LMText {
                                    text: tabButton.text
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.footnote
                                    font.weight: tabButton.checked ? Font.DemiBold : Font.Normal
                                    color: Theme.text
                                }

                                background: Rectangle {
                                    radius: 6
                                    color: tabButton.checked ? Theme.surface : "transparent"
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "basicTab"
                        Layout.fillWidth: true
                        visible: detail.tab === "basic"
                        spacing: 10

                        Repeater {
                            model: root.content.basicRows

                            InsuranceInfoRow {
                                required property insuranceInfoLine modelData
                                Layout.fillWidth: true
                                label: modelData.label
                                value: modelData.value
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "coverageTab"
                        Layout.fillWidth: true
                        visible: detail.tab === "coverage"
                        spacing: 12

                        LMEmptyState {
                            Layout.fillWidth: true
                            visible: root.content.showsCoverageEmpty
                            symbol: "shield"
                            title: "还没有保障责任明细"
                            message: "编辑保单或用 AI 解析填入"
                        }

                        CoverageGroup {
                            objectName: "mainCoverage"
                            heading: "主要保障责任"
                            lines: root.content.mainCoverage
                        }

                        CoverageGroup {
                            objectName: "supplementaryCoverage"
                            heading: "附加保障"
                            lines: root.content.supplementaryCoverage
                        }
                    }

                    ColumnLayout {
                        objectName: "beneficiaryTab"
                        Layout.fillWidth: true
                        visible: detail.tab === "beneficiary"
                        spacing: 10

                        Repeater {
                            model: root.content.beneficiaries

                            RowLayout {
                                id: beneficiary
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: 8

                                LMSymbol {
                                    symbol: "person.crop.circle"
                                    size: TextStyle.subheadline
                                    color: Theme.accent
                                }

                                LMText {
                                    Layout.fillWidth: true
                                    text: beneficiary.modelData
                                    wrapMode: Text.Wrap
                                    font.pixelSize: TextStyle.subheadline
                                    color: Theme.text
                                }
                            }
                        }

                        LMEmptyState {
                            Layout.fillWidth: true
                            visible: root.content.beneficiaries.length === 0
                            symbol: "person.badge.plus"
                            title: "还没有填受益人"
                            message: "编辑保单可以补充受益人"
                        }

                        LMText {
                            objectName: "beneficiaryRaw"
                            Layout.fillWidth: true
                            visible: root.content.beneficiaryRaw !== ""
                            text: root.content.beneficiaryRaw
                            wrapMode: Text.Wrap
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    ColumnLayout {
                        objectName: "notesTab"
                        Layout.fillWidth: true
                        visible: detail.tab === "notes"
                        spacing: 12

                        NoteBlock {
                            heading: "备注"
                            body: root.content.notes
                        }

                        NoteBlock {
                            heading: "🤖 AI 摘要"
                            body: root.content.aiSummary
                        }

                        ColumnLayout {
                            objectName: "riskFlags"
                            Layout.fillWidth: true
                            visible: root.content.riskFlags.length > 0
                            spacing: 4

                            Heading {
                                text: "⚠️ AI 风险标注"
                                color: Theme.expense
                            }

                            Repeater {
                                model: root.content.riskFlags

                                Caption {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    text: modelData
                                    wrapMode: Text.Wrap
                                    color: Theme.textSecondary
                                }
                            }
                        }

                        LMEmptyState {
                            Layout.fillWidth: true
                            visible: root.content.showsNotesEmpty
                            symbol: "note.text"
                            title: "还没有备注"
                        }
                    }
                }
            }
        }
    }

    component Caption: LMText {
        font.pixelSize: TextStyle.caption
    }

    component Heading: LMText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.subheadline
        font.weight: Font.DemiBold
        color: Theme.textSecondary
    }

    component NoteBlock: ColumnLayout {
        id: block

        property string heading
        property string body

        Layout.fillWidth: true
        visible: block.body !== ""
        spacing: 4

        Heading {
            text: block.heading
        }

        LMText {
            Layout.fillWidth: true
            text: block.body
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.subheadline
            color: Theme.text
        }
    }

    component CoverageGroup: ColumnLayout {
        id: group

        property string heading
        property var lines: []

        Layout.fillWidth: true
        visible: group.lines.length > 0
        spacing: 12

        Heading {
            text: group.heading
        }

        Repeater {
            model: group.lines

            Item {
                id: line
                required property insuranceCoverageLine modelData
                objectName: "coverageLine"
                Layout.fillWidth: true
                implicitHeight: lineColumn.implicitHeight + 8

                Rectangle {
                    width: 3
                    height: parent.height
                    color: Theme.separator
                }

                ColumnLayout {
                    id: lineColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 8
                    y: 4
                    spacing: 3

                    RowLayout {
                        Layout.fillWidth: true

                        LMText {
                            Layout.fillWidth: true
                            text: line.modelData.name
                            wrapMode: Text.Wrap
                            font.pixelSize: TextStyle.subheadline
                            font.weight: Font.Medium
                            color: Theme.text
                        }

                        Caption {
                            visible: line.modelData.amountText !== ""
                            text: line.modelData.amountText
                            font.weight: Font.DemiBold
                            color: Theme.accent
                        }
                    }

                    LMText {
                        Layout.fillWidth: true
                        visible: line.modelData.detail !== ""
                        text: line.modelData.detail
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textSecondary
                    }

                    LMText {
                        Layout.fillWidth: true
                        visible: line.modelData.extra !== ""
                        text: line.modelData.extra
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }
                }
            }
        }
    }
}
