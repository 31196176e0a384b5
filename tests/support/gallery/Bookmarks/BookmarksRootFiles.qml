import QtQuick
import Lumora.Gallery
import Lumora.Bookmarks

// The tab's root on its second segment, which waits for the notes on local files.
Item {
    implicitWidth: 390
    implicitHeight: 844

    GalleryAppState {
        id: fixture
        signedIn: true
    }

    BookmarksRootView {
        anchors.fill: parent
        appState: fixture.appState
        segment: 1
    }
}
