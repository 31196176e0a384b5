import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The full-width button at the top of a ledger section that opens the form of a new record.
T.AbstractButton {
    id: root

    property string title

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 11
    bottomPadding: 11
    Accessible.name: root.title

    contentItem: RowLayout {
        spacing: 6

        Item {
            Layout.fillWidth: true
        }

        LMSymbol {
            symbol: "plus"
            size: 13
            color: Theme.accent
        }

        LMText {
            text: root.title
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: Theme.accent
        }

        Item {
            Layout.fillWidth: true
        }
    }

    background: Rectangle {
        radius: 10
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
    }

    LMFocusRing {
        radius: 13
    }
}
