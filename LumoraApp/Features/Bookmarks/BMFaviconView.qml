import QtQuick
import QtQuick.Window
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Bookmarks

// A site's icon on a rounded tile: the icon inset by 3, or "photo.on.rectangle" while it loads and
// "globe" once it failed, at 0.45 of the tile.
Rectangle {
    id: root

    property FaviconLoader loader
    property string url
    property real size: 30

    implicitWidth: root.size
    implicitHeight: root.size
    radius: 6
    color: Theme.surfaceAlt

    FaviconTile {
        id: tile
        loader: root.loader
        url: root.url
        pixelSize: Math.ceil((root.size - 6) * Screen.devicePixelRatio)
    }

    Image {
        objectName: "faviconImage"
        anchors.fill: parent
        anchors.margins: 3
        visible: tile.source !== ""
        source: tile.source
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    LMSymbol {
        objectName: "faviconPlaceholder"
        anchors.centerIn: parent
        visible: tile.source === ""
        symbol: tile.placeholderSymbol
        size: root.size * 0.45
        color: Theme.textTertiary
    }
}
