pragma Singleton
import QtQuick

// Sizes shared by every screen's layout.
QtObject {
    // Forms and lists read best at a phone's width: on a wider window their column stays this wide
    // and centred, while backgrounds still fill the window.
    readonly property int contentMaxWidth: 600
    // What a scrolling screen leaves below its content so that its last row can scroll clear of a
    // floating button in the bottom corner (52 points high, 20 from the bottom, and a gap).
    readonly property int floatingButtonRoom: 88
}
