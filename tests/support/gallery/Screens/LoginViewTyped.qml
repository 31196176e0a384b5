import QtQuick
import Lumora.Gallery
import Lumora.Shell

// The login screen with a password typed: the mask's bullets.
Item {
    id: page

    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
    }

    LoginView {
        id: login
        anchors.fill: parent
        appState: fixture.appState
    }

    // The first item under `item` with that objectName, as a user finds the field by looking.
    function find(item: Item, name: string): Item {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = page.find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: (page.find(login, "loginPassword") as TextInput).text = "correct horse"
}
