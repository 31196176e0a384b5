import QtQuick
import QtQuick.Controls.Basic
import Lumora.DesignSystem

// The app's menu, for every context and overflow menu: rounded, on the theme's surface and outline in
// every theme. Its entries are LMMenuItems (those it makes for a submenu too), which close the whole
// menu as soon as one is chosen.
Menu {
    id: root

    padding: 4
    delegate: LMMenuItem {}
    // As wide as its widest entry, so that no entry's text is cut.
    implicitWidth: {
        let widest = 0;
        for (let i = 0; i < root.count; ++i) {
            const entry = root.itemAt(i);
            if (entry)
                widest = Math.max(widest, entry.implicitWidth);
        }
        return Math.max(implicitBackgroundWidth, widest + leftPadding + rightPadding);
    }

    background: Rectangle {
        implicitWidth: 200
        radius: 12
        color: Theme.surface
        border.color: Theme.separator
        border.width: 0.5
    }
}
