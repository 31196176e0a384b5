import QtQuick
import Lumora.Insurance

// The policy library of a register without policies.
Item {
    implicitWidth: 390
    implicitHeight: 700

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
