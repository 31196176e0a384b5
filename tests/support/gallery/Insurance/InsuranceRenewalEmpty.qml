import QtQuick
import Lumora.DesignSystem
import Lumora.Insurance

// The renewal calendar without a policy to renew.
Rectangle {
    implicitWidth: 390
    implicitHeight: 420
    color: Theme.background
    readonly property bool pageReady: true

    InsuranceRenewalView {
        x: 14
        y: 14
        width: parent.width - 28
        frame: InsuranceRootViewModel {}
    }
}
