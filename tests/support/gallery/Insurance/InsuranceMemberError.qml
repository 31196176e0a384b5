import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The member editor after a save the server refused, with a long name.
Rectangle {
    implicitWidth: 390
    implicitHeight: 680
    color: Theme.background
    readonly property bool pageReady: frame.memberEditor.errorText !== ""

    GalleryInsurance {
        id: fixture
        failingPath: "/api/insurance/members"
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        Component.onCompleted: {
            frame.addMember();
            frame.memberEditor.name = "欧阳诸葛慕容司马长孙宇文上官东方";
            frame.memberEditor.notes = "对青霉素过敏，每年体检一次；\n有高血压家族史";
            frame.memberEditor.startSave();
        }
    }

    InsuranceMemberEditView {
        x: 14
        y: 14
        width: parent.width - 28
        appState: fixture.appState
        editor: frame.memberEditor
    }
}
