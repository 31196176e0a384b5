import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The policy form editing a demo policy: the insurer search's results and a failed save's message.
Rectangle {
    implicitWidth: 390
    implicitHeight: view.item ? (view.item as InsurancePolicyFormView).implicitHeight : 1500
    color: Theme.background
    readonly property bool pageReady: frame.policyEditor !== null && frame.policyEditor.errorText !== ""
                                      && !frame.policyEditor.saving

    GalleryInsurance {
        id: fixture
        failingPath: "/api/insurance/policies/pol_DEMO0002"
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        Component.onCompleted: frame.reload()
        onLoadingChanged: {
            if (frame.hasLoaded && !frame.isLoading && frame.policyEditor === null)
                library.editPolicy("pol_DEMO0002");
        }
        onSheetChanged: {
            const form = frame.policyEditor;
            view.setSource("qrc:/qt/qml/Lumora/Insurance/InsurancePolicyFormView.qml", {
                appState: fixture.appState,
                form: form,
                scrollable: true
            });
            form.insurerQuery = "人寿";
            form.startSearch();
            form.startSave();
        }
    }

    InsurancePolicyListViewModel {
        id: library
        root: frame
    }

    Loader {
        id: view
        anchors.fill: parent
    }
}
