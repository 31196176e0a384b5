pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Finance

// The ledger tab: the header with the ledger menu and the refresh button, the ten section chips, the
// chosen section, the add button, and the transaction sheet of every draft. Each time the tab comes on
// screen its store loads again.
Rectangle {
    id: root

    required property AppState appState
    readonly property FinanceRootViewModel model: frameModel

    objectName: "financeRootView"
    color: Theme.background

    FinanceRootViewModel {
        id: frameModel
        appState: root.appState
        onDraftChanged: {
            if (frameModel.hasDraft)
                txSheet.open();
        }
    }

    // The tab's page is hidden while another tab is current.
    onVisibleChanged: {
        if (root.visible)
            frameModel.cameOnScreen();
    }
    Component.onCompleted: {
        if (root.visible)
            frameModel.cameOnScreen();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header and the section bar keep to the sections' centred column.
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Math.min(root.width, Metrics.contentMaxWidth) - 32
            Layout.topMargin: 6
            Layout.bottomMargin: 8
            spacing: 10

            LMPageHeader {
                Layout.fillWidth: true
                title: "账本"
                subtitle: frameModel.subtitle

                RowLayout {
                    spacing: 10

                    T.AbstractButton {
                        id: ledgerButton
                        objectName: "ledgerMenuButton"
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 6
                        bottomPadding: 6
                        Accessible.name: frameModel.ledger.title

                        contentItem: RowLayout {
                            spacing: 4

                            LMSymbol {
                                symbol: frameModel.ledger.symbol
                                size: TextStyle.caption
                                color: Theme.accent
                            }

                            LMText {
                                objectName: "ledgerMenuLabel"
                                text: frameModel.ledger.title
                                font.pixelSize: TextStyle.caption
                                font.weight: Font.DemiBold
                                color: Theme.accent
                            }

                            LMSymbol {
                                symbol: "chevron.down"
                                size: 9
                                color: Theme.accent
                            }
                        }

                        background: Rectangle {
                            radius: height / 2
                            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
                        }

                        onClicked: ledgerMenu.popup(ledgerButton, 0, ledgerButton.height + 4)

                        LMMenu {
                            id: ledgerMenu
                            objectName: "ledgerMenu"

                            Repeater {
                                model: frameModel.ledgers

                                LMMenuItem {
                                    id: ledgerItem
                                    required property var modelData
                                    objectName: "ledgerMenuItem"
                                    text: ledgerItem.modelData.title
                                    symbol: ledgerItem.modelData.id === frameModel.ledger.id
                                            ? "checkmark" : ledgerItem.modelData.symbol
                                    onTriggered: frameModel.chooseLedger(ledgerItem.modelData.id)
                                }
                            }
                        }

                        LMFocusRing {
                            radius: 12
                        }
                    }

                    T.AbstractButton {
                        objectName: "financeRefresh"
                        padding: 4
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        Accessible.name: "刷新"
                        contentItem: LMSymbol {
                            symbol: "arrow.clockwise"
                            size: 15
                            color: Theme.textSecondary
                        }
                        onClicked: frameModel.refresh()

                        LMFocusRing {}
                    }
                }
            }

            LMChipBar {
                objectName: "financeSectionBar"
                Layout.fillWidth: true
                implicitHeight: chipRow.implicitHeight + 8
                contentWidth: chipRow.implicitWidth + 6

                Row {
                    id: chipRow
                    x: 3
                    y: 4
                    spacing: 8

                    Repeater {
                        model: frameModel.sections

                        FinanceSectionChip {
                            id: chip
                            required property var modelData
                            objectName: "sectionChip." + chip.modelData.id
                            title: chip.modelData.title
                            symbol: chip.modelData.symbol
                            isSelected: chip.modelData.id === frameModel.section.id
                            animated: frameModel.sectionAnimated
                            onClicked: frameModel.chooseSection(chip.modelData.id)
                        }
                    }
                }
            }
        }

        LMDivider {
            Layout.fillWidth: true
        }

        // A new model at each choice makes the section afresh, so that it starts from its own first state.
        Repeater {
            model: [frameModel.section]

            Item {
                id: sectionPage

                required property var modelData

                objectName: "financeSection"
                Layout.fillWidth: true
                Layout.fillHeight: true

                readonly property string sectionId: sectionPage.modelData.id

                Repeater {
                    model: sectionPage.sectionId === "dashboard" ? 1 : 0
                    FinanceDashboardView {
                        objectName: "dashboardView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "accounts" ? 1 : 0
                    FinanceAccountsView {
                        objectName: "accountsView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "categories" ? 1 : 0
                    FinanceCategoriesView {
                        objectName: "categoriesView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "flow" ? 1 : 0
                    FinanceFlowView {
                        objectName: "flowView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "calendar" ? 1 : 0
                    FinanceCalendarView {
                        objectName: "calendarView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "loans" ? 1 : 0
                    FinanceLoansView {
                        objectName: "loansView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "planned" ? 1 : 0
                    FinancePlannedView {
                        objectName: "plannedView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "recurring" ? 1 : 0
                    FinanceRecurringView {
                        objectName: "recurringView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "templates" ? 1 : 0
                    FinanceTemplatesView {
                        objectName: "templatesView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }

                Repeater {
                    model: sectionPage.sectionId === "budgets" ? 1 : 0
                    FinanceBudgetsView {
                        objectName: "budgetsView"
                        anchors.fill: sectionPage
                        frame: frameModel
                    }
                }
            }
        }
    }

    T.AbstractButton {
        objectName: "financeAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 18
        anchors.bottomMargin: 20
        implicitWidth: 52
        implicitHeight: 52
        Accessible.name: "记一笔"

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: -4
                radius: width / 2
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.35)
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.accent
            }
        }

        contentItem: LMSymbol {
            symbol: "plus"
            size: 20
            color: "white"
        }

        onClicked: frameModel.addTransaction()

        LMFocusRing {}
    }

    FinanceTxSheet {
        id: txSheet
        objectName: "txSheet"
        frame: frameModel
        onClosed: frameModel.clearDraft()
    }
}
