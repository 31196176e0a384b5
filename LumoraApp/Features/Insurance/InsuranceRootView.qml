pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// The insurance tab: the header with the refresh button, the section bar, the chosen section, the
// pushed policy details, the editor sheet and the alerts. Its lists are fetched again each time the
// tab comes on screen. The view-model's route path is the truth of the detail stack.
Rectangle {
    id: root

    required property AppState appState
    readonly property InsuranceRootViewModel model: frame
    // An alert is on screen (its opening transition over).
    readonly property bool alertShown: deleteDialog.opened || messageDialog.opened

    objectName: "insuranceRootView"
    color: Theme.background

    InsuranceRootViewModel {
        id: frame
        appState: root.appState
        onRoutePathChanged: root.followRoutes()
        onSheetChanged: {
            if (frame.hasSheet)
                editorSheet.open();
        }
        // Each section, and the form a save or a draft brings, starts at its top.
        onSectionChanged: page.contentY = 0
        onAlertChanged: {
            if (!frame.hasAlert)
                return;
            if (frame.alertAsksToDelete)
                deleteDialog.open();
            else
                messageDialog.open();
        }
    }

    // The tab's page is hidden while another tab is current.
    onVisibleChanged: {
        if (root.visible)
            frame.reload();
    }
    Component.onCompleted: {
        if (root.visible)
            frame.reload();
    }

    // The pages are made here rather than by the stack, within this file's context.
    function followRoutes() {
        const routes = frame.routePath;
        while (details.depth - 1 > routes.length)
            details.pop(StackView.Immediate).destroy();
        while (details.depth - 1 < routes.length)
            details.push(detailPage.createObject(null, { policyId: routes[details.depth - 1] }));
        if (details.currentItem)
            details.currentItem.forceActiveFocus();
    }

    StackView {
        id: details
        objectName: "insuranceDetails"
        anchors.fill: parent
        initialItem: sectionsPage
    }

    // The header and the section bar stay at the top; the chosen section scrolls beneath them.
    Item {
        id: sectionsPage

        ColumnLayout {
            id: pageTop
            anchors.top: parent.top
            x: (sectionsPage.width - width) / 2
            width: Math.min(sectionsPage.width, Metrics.contentMaxWidth) - 28
            spacing: 14

            LMPageHeader {
                Layout.fillWidth: true
                Layout.topMargin: 14
                title: "保险"
                subtitle: frame.headerSubtitle

                T.AbstractButton {
                    objectName: "insuranceRefresh"
                    enabled: !frame.isLoading
                    implicitWidth: 32
                    implicitHeight: 32
                    Accessible.name: "刷新"
                    onClicked: frame.reload()

                    contentItem: Item {
                        LMSymbol {
                            anchors.centerIn: parent
                            symbol: "arrow.clockwise"
                            size: TextStyle.body
                            color: Theme.accent
                            opacity: parent.parent.enabled ? 1 : 0.4
                        }
                    }

                    LMFocusRing {}
                }
            }

            LMChipBar {
                objectName: "insuranceSectionBar"
                Layout.fillWidth: true
                implicitHeight: bar.implicitHeight + 8
                contentWidth: bar.implicitWidth + 6

                Row {
                    id: bar
                    x: 3
                    y: 4
                    spacing: 8

                    Repeater {
                        model: frame.sections

                        T.AbstractButton {
                            id: sectionButton
                            required property insuranceSectionChoice modelData
                            readonly property bool current: frame.section === modelData.id
                            objectName: "insuranceSection." + modelData.id
                            leftPadding: 11
                            rightPadding: 11
                            topPadding: 7
                            bottomPadding: 7
                            implicitWidth: implicitContentWidth + leftPadding + rightPadding
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            Accessible.name: modelData.title
                            onClicked: frame.chooseSection(modelData.id)

                            contentItem: RowLayout {
                                spacing: 5

                                LMSymbol {
                                    symbol: sectionButton.modelData.symbol
                                    size: 11
                                    color: sectionButton.current ? "white" : Theme.textSecondary
                                }

                                LMText {
                                    text: sectionButton.modelData.title
                                    font.pixelSize: TextStyle.footnote
                                    font.weight: sectionButton.current ? Font.DemiBold : Font.Normal
                                    color: sectionButton.current ? "white" : Theme.textSecondary
                                }
                            }

                            background: Rectangle {
                                radius: 9
                                color: sectionButton.current ? Theme.accent : Theme.surface
                                border.color: Theme.separator
                                border.width: 0.5
                            }

                            LMFocusRing {
                                radius: 11
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            id: page
            objectName: "insuranceScroller"
            anchors.top: pageTop.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            contentWidth: width
            contentHeight: column.implicitHeight + 44
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {
                policy: page.contentHeight > page.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            ColumnLayout {
                id: column
                x: (page.width - width) / 2
                y: 14
                width: Math.min(page.width, Metrics.contentMaxWidth) - 28
                spacing: 14

                // From its file rather than an inline component, which a loader cannot make in this
                // file's bound context.
                Loader {
                    id: overviewLoader
                    objectName: "insuranceOverviewSection"
                    Layout.fillWidth: true
                    visible: overviewLoader.active
                    active: frame.section === "overview"
                    Component.onCompleted: overviewLoader.setSource("InsuranceOverviewView.qml",
                                                                    { content: frame.overviewContent })
                }

                // Built afresh each time its section is chosen, so its own filters start empty.
                Loader {
                    id: policiesLoader
                    objectName: "insurancePoliciesSection"
                    Layout.fillWidth: true
                    visible: policiesLoader.active
                    active: frame.section === "policies"
                    Component.onCompleted: policiesLoader.setSource("InsurancePolicyListView.qml", { frame: frame })
                }

                Loader {
                    id: membersLoader
                    objectName: "insuranceMembersSection"
                    Layout.fillWidth: true
                    visible: membersLoader.active
                    active: frame.section === "members"
                    Component.onCompleted: membersLoader.setSource("InsuranceMembersView.qml", { frame: frame })
                }

                Loader {
                    id: renewalLoader
                    objectName: "insuranceRenewalSection"
                    Layout.fillWidth: true
                    visible: renewalLoader.active
                    active: frame.section === "renewal"
                    Component.onCompleted: renewalLoader.setSource("InsuranceRenewalView.qml", { frame: frame })
                }

                // Built afresh each time, so the view and its notice start again.
                Loader {
                    id: reportLoader
                    objectName: "insuranceReportSection"
                    Layout.fillWidth: true
                    visible: reportLoader.active
                    active: frame.section === "report"
                    Component.onCompleted: reportLoader.setSource("InsuranceReportView.qml", { frame: frame })
                }

                // Built afresh each time its section is chosen, which reads the list again.
                Loader {
                    id: materialsLoader
                    objectName: "insuranceMaterialsSection"
                    Layout.fillWidth: true
                    visible: materialsLoader.active
                    active: frame.section === "materials"
                    Component.onCompleted: materialsLoader.setSource("InsuranceMaterialsView.qml", { frame: frame })
                }

                // Its form is the tab's, made afresh each time the section is chosen.
                Loader {
                    id: addLoader
                    objectName: "insuranceAddSection"
                    Layout.fillWidth: true
                    visible: addLoader.active
                    active: frame.section === "add"
                    Component.onCompleted: addLoader.setSource("InsuranceAddPolicyView.qml", {
                        appState: root.appState,
                        frame: frame
                    })
                }

                // A section without a view of its own shows its title.
                LMEmptyState {
                    objectName: "insuranceLaterSection"
                    Layout.fillWidth: true
                    visible: !overviewLoader.active && !policiesLoader.active && !membersLoader.active
                             && !renewalLoader.active && !reportLoader.active && !materialsLoader.active
                             && !addLoader.active
                    title: frame.sectionTitle
                }

                Connections {
                    target: overviewLoader.item
                    ignoreUnknownSignals: true

                    function onOpenPolicy(policyId: string) {
                        frame.openPolicy(policyId);
                    }
                    function onManageMembers() {
                        frame.manageMembers();
                    }
                    function onAddPolicy() {
                        frame.addPolicy();
                    }
                    function onEditMember(memberId: string) {
                        frame.editMemberCard(memberId);
                    }
                    function onViewPolicies(memberId: string) {
                        frame.viewPolicies(memberId);
                    }
                }
            }
        }
    }

    Component {
        id: detailPage

        Rectangle {
            id: detail

            property string policyId

            objectName: "insurancePolicyDetail"
            color: Theme.background

            // Back, as the button: Escape or Alt+Left.
            Keys.onEscapePressed: frame.popRoute()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Left && event.modifiers === Qt.AltModifier) {
                    event.accepted = true;
                    frame.popRoute();
                }
            }

            T.AbstractButton {
                objectName: "insuranceDetailBack"
                z: 1
                x: 14
                y: 14
                implicitWidth: implicitContentWidth + 12
                implicitHeight: implicitContentHeight + 8
                Accessible.name: "返回"
                onClicked: frame.popRoute()

                contentItem: RowLayout {
                    spacing: 2

                    LMSymbol {
                        symbol: "chevron.left"
                        size: TextStyle.body
                        color: Theme.accent
                    }

                    LMText {
                        text: "返回"
                        font.pixelSize: TextStyle.body
                        color: Theme.accent
                    }
                }

                LMFocusRing {}
            }

            // Each time the page comes on screen.
            StackView.onActivated: policyView.model.refresh()

            InsurancePolicyDetailView {
                id: policyView
                anchors.fill: parent
                frame: frame
                policyId: detail.policyId
            }
        }
    }

    LMSheet {
        id: editorSheet
        objectName: "insuranceSheet"
        title: frame.sheetTitle
        leadingText: "关闭"
        // The forms come from their files, as a component of this file cannot be made in the sheet's
        // context. The sheet scrolls the policy form.
        content: Component {
            ColumnLayout {
                // The sheet's forms keep off its sides.
                Loader {
                    id: memberForm
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    active: frame.memberEditor !== null
                    Component.onCompleted: memberForm.setSource("InsuranceMemberEditView.qml", {
                        appState: root.appState,
                        editor: frame.memberEditor
                    })
                }

                Loader {
                    id: policyForm
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    active: frame.policyEditor !== null
                    Component.onCompleted: policyForm.setSource("InsurancePolicyFormView.qml", {
                        appState: root.appState,
                        form: frame.policyEditor
                    })
                }

                LMEmptyState {
                    Layout.fillWidth: true
                    visible: !memberForm.active && !policyForm.active
                    title: frame.sheetTitle
                }
            }
        }
        onClosed: frame.dismissSheet()
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "insuranceDeleteDialog"
        title: "提示"
        message: frame.alertMessage
        onConfirmed: frame.confirmAlert()
        onCancelled: frame.dismissAlert()
    }

    LMConfirmDialog {
        id: messageDialog
        objectName: "insuranceMessageDialog"
        title: "提示"
        message: frame.alertMessage
        confirmText: "好"
        confirmTint: Theme.accent
        showsCancel: false
        onConfirmed: frame.dismissAlert()
        onCancelled: frame.dismissAlert()
    }
}
