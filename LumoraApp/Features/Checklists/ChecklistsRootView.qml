import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Checklists

// The "清单" tab: "我的清单" or "模板库" over the screen of the chosen segment, on a stack that shows
// each opened list on top. The stack mirrors the view-model's path; the back button, Esc and the
// system's back pop it. A segment switch makes the screen below the control anew, so it loads again,
// while the opened lists stay.
Rectangle {
    id: root

    required property AppState appState
    readonly property ChecklistsRootViewModel viewModel: ChecklistsRootViewModel {}
    // The page that shows one opened list: given appState, navigator and listId.
    readonly property string detailPage: "ChecklistDetailView.qml"

    objectName: "checklistsRootView"
    color: Theme.background

    // The screen of the segment, made anew at each switch and handed the state and the navigator.
    function showSegment() {
        if (root.viewModel.showsTemplates)
            segmentContent.setSource("ChecklistTemplatesView.qml", {
                appState: root.appState,
                navigator: root.viewModel
            })
        else
            segmentContent.setSource("ChecklistListsView.qml", {
                appState: root.appState,
                navigator: root.viewModel
            })
    }

    // Pushes a page for each id the path gained and pops those it lost.
    function syncStack() {
        const ids = root.viewModel.path
        if (stack.depth - 1 > ids.length)
            stack.pop(stack.get(ids.length), StackView.Immediate)
        while (stack.depth - 1 < ids.length)
            stack.push(root.detailPage, {
                appState: root.appState,
                navigator: root.viewModel,
                listId: ids[stack.depth - 1]
            }, StackView.Immediate)
    }

    Connections {
        target: root.viewModel

        function onSegmentChanged() {
            root.showSegment()
        }

        function onPathChanged() {
            root.syncStack()
        }
    }

    Component.onCompleted: root.showSegment()

    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        enabled: root.visible && root.viewModel.depth > 0
        onActivated: root.viewModel.pop()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Over an opened list: the way back to the screen below it.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.topMargin: 6
            visible: root.viewModel.depth > 0

            T.AbstractButton {
                id: backButton
                objectName: "checklistsBack"
                padding: 6
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: "返回"
                onClicked: root.viewModel.pop()

                contentItem: RowLayout {
                    spacing: 4

                    LMSymbol {
                        symbol: "chevron.left"
                        size: TextStyle.body
                        color: Theme.accent
                    }

                    LMText {
                        text: root.viewModel.segment
                        font.pixelSize: TextStyle.body
                        color: Theme.accent
                    }
                }

                LMFocusRing {}
            }
        }

        StackView {
            id: stack
            objectName: "checklistsStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            initialItem: segmentPage
        }
    }

    Item {
        id: segmentPage

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // Narrow enough to leave the corner to the settings button that floats over every tab.
            TabBar {
                id: segmentBar
                objectName: "checklistsSegments"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                Layout.preferredWidth: Math.min(segmentPage.width - 120, 320)
                padding: 2
                spacing: 2
                currentIndex: root.viewModel.segmentIndex

                background: Rectangle {
                    radius: 8
                    color: Theme.surfaceAlt
                }

                SegmentButton {
                    id: mineButton
                    text: root.viewModel.segments[0]
                    onClicked: root.viewModel.segment = mineButton.text
                }

                SegmentButton {
                    id: templatesButton
                    text: root.viewModel.segments[1]
                    onClicked: root.viewModel.segment = templatesButton.text
                }
            }

            Loader {
                id: segmentContent
                objectName: "checklistsSegmentContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    component SegmentButton: TabButton {
        id: segmentButton

        objectName: "segment." + segmentButton.text
        implicitHeight: 28

        contentItem: LMText {
            text: segmentButton.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: TextStyle.footnote
            font.weight: segmentButton.checked ? Font.DemiBold : Font.Normal
            color: segmentButton.checked ? Theme.background : Theme.text
        }

        background: Rectangle {
            radius: 6
            color: segmentButton.checked ? Theme.accent : "transparent"
        }
    }
}
