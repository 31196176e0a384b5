import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The member editor adding a member.
Rectangle {
    implicitWidth: 390
    implicitHeight: 640
    color: Theme.background

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        Component.onCompleted: frame.addMember()
    }

    InsuranceMemberEditView {
        x: 14
        y: 14
        width: parent.width - 28
        appState: fixture.appState
        editor: frame.memberEditor
    }
}
