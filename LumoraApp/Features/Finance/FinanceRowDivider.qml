import QtQuick
import QtQuick.Layouts
import Lumora.Components

// The hairline between ledger rows.
LMDivider {
    Layout.fillWidth: true
}
