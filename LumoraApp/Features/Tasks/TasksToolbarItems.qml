pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// The two buttons at the trailing end of every tasks screen's bar: quick entry, then search. The screen
// that carries them decides what each does; its header or bar keeps them clear of the settings button.
RowLayout {
    id: root

    signal quickEntry
    signal search

    spacing: 4
    // On a page header's title line, the symbols sit on the title's baseline.
    baselineOffset: quickEntryButton.y + quickEntryButton.baselineOffset

    component BarButton: T.AbstractButton {
        id: button
        property string symbol
        padding: 8
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: LMSymbol {
            symbol: button.symbol
            size: 17
            color: Theme.accent
        }
        background: Rectangle {
            radius: width / 2
            color: button.pressed ? Theme.surfaceAlt : "transparent"
        }

        LMFocusRing {}
    }

    BarButton {
        id: quickEntryButton
        objectName: "quickEntryButton"
        symbol: "plus"
        Accessible.name: "快速录入"
        onClicked: root.quickEntry()
    }

    BarButton {
        objectName: "searchButton"
        symbol: "magnifyingglass"
        Accessible.name: "搜索"
        onClicked: root.search()
    }
}
