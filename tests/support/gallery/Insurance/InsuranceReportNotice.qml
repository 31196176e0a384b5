import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The report after a copy: the notice under the counts line.
Rectangle {
    implicitWidth: 390
    implicitHeight: 2400
    color: Theme.background
    readonly property bool pageReady: frame.hasLoaded && !frame.isLoading && !report.model.isPreparing
                                      && report.model.previewBlocks.length > 0

    GalleryInsurance {
        id: fixture
    }

    InsuranceRootViewModel {
        id: frame
        appState: fixture.appState
        Component.onCompleted: {
            frame.reload();
            report.model.copy();
        }
    }

    InsuranceReportView {
        id: report
        x: 14
        y: 14
        width: parent.width - 28
        frame: frame
    }
}
