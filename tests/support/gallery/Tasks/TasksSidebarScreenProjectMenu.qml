import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Tasks

// The sidebar after a right click on a project row: its menu open, the project's list not opened.
Item {
    implicitWidth: 390
    implicitHeight: 700

    GalleryAppState {
        id: fixture
        signedIn: true
        themeMode: Theme.mode
        document: JSON.stringify({
            areas: [{id: "a1", name: "工作", color: "#B6D2DE"}],
            projects: [{id: "p1", name: "季度汇报", areaId: "a1", kind: "sequential"},
                       {id: "p2", name: "装修", areaId: "a1", kind: "parallel"}],
            tasks: [{id: "t1", title: "写周报", projectId: "p1"}]
        })
    }

    TasksSidebarScreen {
        id: sidebar
        anchors.fill: parent
        appState: fixture.appState

        Component.onCompleted: sidebar.viewModel.toggleArea(0)
    }

    function find(item, name) {
        if (item.objectName === name)
            return item;
        const children = item.data;
        for (let i = 0; children && i < children.length; ++i) {
            const found = find(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // Once the rows are laid out in the window (a popup opens in a window only).
    Timer {
        running: true
        interval: 0
        onTriggered: {
            const row = find(sidebar, "sidebarProjectRow");
            find(row, "scopeRowMenu").popup(row.width / 2, row.height / 2);
        }
    }
}
