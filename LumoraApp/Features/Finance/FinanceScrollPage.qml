import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem

// The scrolling page of a ledger section: its items in one column, centred and at most the content
// width, ending clear of the tab's add button.
ScrollView {
    id: scroller

    default property alias content: column.data
    readonly property real columnWidth: column.width

    spacing: 14
    contentWidth: availableWidth
    contentHeight: column.y + column.implicitHeight + Metrics.floatingButtonRoom
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    ColumnLayout {
        id: column
        x: Math.max(16, (scroller.availableWidth - width) / 2)
        y: 16
        width: Math.min(scroller.availableWidth - 32, Metrics.contentMaxWidth)
        spacing: scroller.spacing
    }
}
