import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem

// The hairline between ledger rows.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 0.5
    color: Theme.separator
}
