import QtQuick
import QtQuick.Controls.Basic
import Lumora.DesignSystem

// A menu of area and project actions on the theme's surface; its entries are TasksScopeMenuItems.
Menu {
    padding: 4

    background: Rectangle {
        implicitWidth: 180
        radius: 12
        color: Theme.surface
        border.color: Theme.separator
        border.width: 0.5
    }
}
