import QtQuick
import Lumora.Components
import Lumora.Tasks

// The confirmation before an area or a project is deleted. It is open exactly while its confirmation
// has a target: "删除" starts the deletion, "取消", Escape and a press outside only drop the target.
LMConfirmDialog {
    id: root

    required property TasksScopeDeleteConfirmation confirmation

    function follow() {
        if (root.confirmation.pending)
            root.open()
        else
            root.close()
    }

    title: root.confirmation.title
    message: root.confirmation.message

    onConfirmed: root.confirmation.confirm()
    onCancelled: root.confirmation.cancel()
    Component.onCompleted: root.follow()

    Connections {
        target: root.confirmation
        function onChanged() {
            root.follow()
        }
    }
}
