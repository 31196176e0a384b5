import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Checklists

// The emoji sheet of an entry with an emoji of its own, which is marked.
Rectangle {
    implicitWidth: 390
    implicitHeight: 844
    color: Theme.background

    GalleryChecklistDetail {
        id: fixture
        demoData: true
    }

    ChecklistsRootViewModel {
        id: navigator
    }

    ChecklistDetailView {
        id: detail
        anchors.fill: parent
        appState: null
        navigator: navigator
        listId: 1
        viewModel: fixture.viewModel
    }

    // Once the page is in its window (a popup opens in a window only), without the slide-in.
    Timer {
        running: true
        interval: 0
        onTriggered: {
            detail.emojiSheet.enter = null
            fixture.pickEmojiForOwnEmoji()
        }
    }
}
