import QtQuick
import Lumora.Components
import Lumora.Gallery
import Lumora.Tasks

// The editor of an inbox task with its planned time's picker open.
Item {
    id: page
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
        document: JSON.stringify({
            areas: [], projects: [],
            tasks: [{ id: "t3", title: "预约牙医", when: "2026-12-17T11:00:00.000Z" }],
            categories: [], accounts: [], transactions: [], budgets: []
        })
    }

    TaskDetailScreen {
        id: screen
        anchors.fill: parent
        appState: fixture.appState
        taskId: "t3"
    }

    function findByName(item: Item, name: string): Item {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: (page.findByName(screen, "taskDetailWhen") as LMDateTimeField).openPicker()
    }
}
