import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A symbol button in a page's title row, in the accent colour unless `tint` says otherwise.
T.AbstractButton {
    id: headerButton

    property string symbol
    property color tint: Theme.accent

    implicitWidth: TextStyle.title3 + 4
    implicitHeight: TextStyle.title3 + 4

    contentItem: LMSymbol {
        symbol: headerButton.symbol
        size: TextStyle.title3
        color: headerButton.tint
    }

    LMFocusRing {}
}
