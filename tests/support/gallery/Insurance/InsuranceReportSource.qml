import QtQuick
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The family report as its Markdown source.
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
            report.model.toggleSource();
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
