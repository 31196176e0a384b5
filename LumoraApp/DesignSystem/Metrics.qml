pragma Singleton
import QtQuick

// Sizes shared by every screen's layout.
QtObject {
    // Forms and lists read best at a phone's width: on a wider window their column stays this wide
    // and centred, while backgrounds still fill the window.
    readonly property int contentMaxWidth: 600
}
