import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Checklists

// Where an opened list will show: its id, until the list's own screen is here.
Rectangle {
    id: root

    required property AppState appState
    required property ChecklistsRootViewModel navigator
    required property int listId

    objectName: "checklistDetailPlaceholder"
    color: Theme.background

    LMEmptyState {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 48
        width: Math.min(parent.width, Metrics.contentMaxWidth)
        symbol: "list.bullet.clipboard"
        title: "清单 #" + root.listId
    }
}
