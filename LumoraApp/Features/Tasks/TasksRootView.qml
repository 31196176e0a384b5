pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// The tasks tab: a stack of pages over the sidebar that follows the navigator's path, and the two
// sheets, quick entry and the command palette, over the whole stack. Every page above the sidebar has
// a back button at the leading end of its bar; Escape and Alt+Left go back too, once any open sheet,
// menu or dialog has taken its Escape. An editor taken off the stack, or left by switching tabs,
// writes what was typed.
Item {
    id: root

    required property AppState appState

    // The tab's parts, for the pages and tests that drive it.
    readonly property alias navigator: navigator
    readonly property alias stack: stack
    readonly property alias sidebar: sidebar
    readonly property alias quickEntrySheet: quickEntrySheet
    readonly property alias commandPaletteSheet: commandPaletteSheet

    objectName: "tasksRootView"

    TasksNavigator {
        id: navigator

        onPushed: route => stack.push(root.pageFor(route), { route: route })
        onPopped: {
            (stack.currentItem as TasksRootPage).leave();
            stack.pop();
        }
        // At once: the place picked in the palette shows directly above the sidebar.
        onReplaced: route => {
            for (let i = stack.depth - 1; i > 0; --i)
                (stack.get(i) as TasksRootPage).leave();
            if (stack.depth > 1)
                stack.pop(null, StackView.Immediate);
            stack.push(root.pageFor(route), { route: route }, StackView.Immediate);
        }
        onShowingQuickEntryChanged: navigator.showingQuickEntry ? quickEntrySheet.open() : quickEntrySheet.close()
        onShowingCommandPaletteChanged: navigator.showingCommandPalette ? commandPaletteSheet.open()
                                                                        : commandPaletteSheet.close()
    }

    function pageFor(route: var): Component {
        return navigator.destinationFor(route).opensEditor ? editorPage : listPage;
    }

    onVisibleChanged: {
        if (!root.visible && stack.depth > 1)
            (stack.currentItem as TasksRootPage).leave();
    }

    StackView {
        id: stack
        objectName: "tasksStack"
        anchors.fill: parent
        initialItem: sidebar
    }

    TasksSidebarScreen {
        id: sidebar
        appState: root.appState
        onRouteRequested: route => navigator.open(route)

        TasksToolbarItems {
            onQuickEntry: navigator.quickEntry()
            onSearch: navigator.search()
        }
    }

    Component {
        id: listPage

        TasksRootPage {
            id: page
            onBack: navigator.pop()

            TasksListScreen {
                anchors.fill: parent
                appState: root.appState
                mode: navigator.destinationFor(page.route).listMode
                onQuickEntryRequested: navigator.quickEntry(page.route)
                onSearchRequested: navigator.search()
                onRouteRequested: route => navigator.open(route)
            }
        }
    }

    Component {
        id: editorPage

        TasksRootPage {
            id: page
            onBack: navigator.pop()
            onLeaving: editor.disappeared()

            TaskDetailScreen {
                id: editor
                anchors.fill: parent
                appState: root.appState
                onQuickEntry: navigator.quickEntry(page.route)
                onSearch: navigator.search()
                Component.onCompleted: navigator.showTask(editor.viewModel, page.route)
            }
        }
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left"]
        enabled: root.visible && navigator.depth > 0
        onActivated: navigator.pop()
    }

    LMSheet {
        id: quickEntrySheet
        objectName: "quickEntrySheet"
        title: "快速录入"
        leadingText: "取消"
        onClosed: navigator.showingQuickEntry = false
        content: Component {
            QuickEntryScreen {
                appState: root.appState
                prefill: navigator.quickEntryPrefill
                defaultProjectId: navigator.quickEntryProjectId
                onCloseRequested: quickEntrySheet.close()
            }
        }
    }

    LMSheet {
        id: commandPaletteSheet
        objectName: "commandPaletteSheet"
        title: "搜索"
        leadingText: "取消"
        scrolls: false
        onClosed: navigator.showingCommandPalette = false
        content: Component {
            CommandPaletteScreen {
                appState: root.appState
                onPicked: route => navigator.pick(route)
            }
        }
    }
}
