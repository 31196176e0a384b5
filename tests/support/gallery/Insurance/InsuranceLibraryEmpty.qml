import QtQuick
import Lumora.DesignSystem
import Lumora.Insurance

// The policy library of a register without policies.
Rectangle {
    implicitWidth: 390
    implicitHeight: 700
    color: Theme.background

    InsuranceRootViewModel {
        id: frame
    }

    InsurancePolicyListView {
        x: 14
        y: 14
        width: parent.width - 28
        frame: frame
    }
}
