import QtQuick
import Lumora.Gallery
import Lumora.Insurance

// The member editor on a demo member with notes.
Item {
    implicitWidth: 390
    implicitHeight: 700
    readonly property bool pageReady: frame.memberEditor !== null

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        Component.onCompleted: frame.reload()
        onLoadingChanged: {
            if (frame.hasLoaded && !frame.isLoading)
                frame.editMemberCard("mem_DEMO0003");
        }
    }

    Loader {
        x: 14
        y: 14
        width: parent.width - 28
        active: frame.memberEditor !== null
        sourceComponent: InsuranceMemberEditView {
            appState: fixture.appState
            editor: frame.memberEditor
        }
    }
}
