import QtQuick

// A picture in a rounded rectangle, cropped to cover the item or fitted inside it. Qt Quick clips to
// the bounding box whatever a radius says, so the picture is painted through a rounded clip path; the
// painting works in every scene graph back end. naturalSize is the picture's own size once loaded.
Item {
    id: root

    property url source
    property real radius
    // Cover the item, the excess cut off; else fit inside it, its proportions kept.
    property bool crop: true
    readonly property bool ready: picture.status === Image.Ready
    readonly property size naturalSize: Qt.size(picture.implicitWidth, picture.implicitHeight)

    // Loads the picture (for the canvas, from the same cache) and tells its size; never drawn itself.
    Image {
        id: picture
        visible: false
        source: root.source
        onStatusChanged: canvas.load()
    }

    Canvas {
        id: canvas

        // The address the canvas holds, as text.
        property string loaded

        anchors.fill: parent
        visible: root.ready

        function load() {
            const source = String(root.source);
            if (canvas.loaded !== "" && canvas.loaded !== source)
                canvas.unloadImage(canvas.loaded);
            canvas.loaded = source;
            // Read here rather than through ready, whose binding may not have caught up yet.
            if (picture.status !== Image.Ready)
                return;
            canvas.loadImage(source);
            // A picture already in the cache is ready at once and reports nothing.
            if (canvas.isImageLoaded(source))
                canvas.requestPaint();
        }

        onImageLoaded: canvas.requestPaint()
        onWidthChanged: canvas.requestPaint()
        onHeightChanged: canvas.requestPaint()
        Component.onCompleted: canvas.load()

        onPaint: {
            const context = canvas.getContext("2d");
            context.reset();
            if (!root.ready || canvas.loaded === "" || !canvas.isImageLoaded(canvas.loaded) || canvas.width <= 0
                    || canvas.height <= 0)
                return;
            const imageWidth = root.naturalSize.width;
            const imageHeight = root.naturalSize.height;
            const scale = root.crop ? Math.max(canvas.width / imageWidth, canvas.height / imageHeight)
                                    : Math.min(canvas.width / imageWidth, canvas.height / imageHeight);
            const width = imageWidth * scale;
            const height = imageHeight * scale;
            const x = (canvas.width - width) / 2;
            const y = (canvas.height - height) / 2;
            const r = Math.min(root.radius, Math.min(width, height, canvas.width, canvas.height) / 2);
            const left = Math.max(0, x);
            const top = Math.max(0, y);
            context.beginPath();
            context.roundedRect(left, top, Math.min(canvas.width, width), Math.min(canvas.height, height), r, r);
            context.clip();
            context.drawImage(canvas.loaded, x, y, width, height);
        }
    }
}
