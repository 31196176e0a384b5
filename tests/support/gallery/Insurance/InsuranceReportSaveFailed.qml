import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The report after a save that failed: the notice in the danger colour, not like a success.
Rectangle {
    implicitWidth: 390
    implicitHeight: 700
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
            report.model.shareTo("https://example.com/家庭保障报告.md");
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
