pragma ComponentBehavior: Bound
import QtQuick
import Lumora.DesignSystem

// A line drawn through each line of its parent Text while `struck`: the font's own strike-out is a
// hairline that vanishes in the horizontal strokes of Chinese characters. The last line's stroke is as
// long as that line. It is a child of the text it strikes: `LMStrikeThrough { struck: done }`.
Item {
    id: strike

    property bool struck: false
    property color color: Theme.textTertiary
    readonly property Text text: strike.parent as Text
    // Lines above the last are as wide as the text; the last one may be shorter.
    property real lastLineWidth: 0

    anchors.fill: parent
    // The text was laid out before this item listened; lay it out again to learn its last line.
    Component.onCompleted: {
        if (strike.text)
            strike.text.forceLayout();
    }

    Connections {
        target: strike.text

        function onLineLaidOut(line) {
            if (line.isLast)
                strike.lastLineWidth = line.implicitWidth;
        }
    }

    Repeater {
        model: strike.struck && strike.text ? strike.text.lineCount : 0

        Rectangle {
            required property int index

            readonly property bool lastLine: index === strike.text.lineCount - 1

            objectName: "strikeLine"
            x: strike.text.horizontalAlignment === Text.AlignHCenter ? (strike.text.width - width) / 2 : 0
            y: strike.text.topPadding + (index + 0.55) * strike.text.contentHeight / strike.text.lineCount - height / 2
            width: lastLine ? Math.min(strike.lastLineWidth, strike.text.contentWidth) : strike.text.contentWidth
            height: 1.5
            color: strike.color
        }
    }
}
