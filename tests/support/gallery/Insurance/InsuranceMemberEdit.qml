import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The member editor on a demo member with notes.
Rectangle {
    implicitWidth: 390
    implicitHeight: 700
    color: Theme.background
    readonly property bool pageReady: form.status === Loader.Ready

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
        onSheetChanged: form.setSource("qrc:/qt/qml/Lumora/Insurance/InsuranceMemberEditView.qml", {
            appState: fixture.appState,
            editor: frame.memberEditor
        })
    }

    Loader {
        id: form
        x: 14
        y: 14
        width: parent.width - 28
    }
}
