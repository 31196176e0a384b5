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

    // The settings button floats over the top trailing corner of every page, this far from the top
    // and the trailing edge, this big (a 15 point symbol padded 8 on every side).
    readonly property int settingsButtonTop: 6
    readonly property int settingsButtonTrailing: 14
    readonly property int settingsButtonSize: 31
}
