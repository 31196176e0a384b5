import QtQuick
import Lumora.DesignSystem

// One symbol of the design, drawn from the icon font. A name the symbol table does not know shows a
// boxed question mark, so that it is noticed rather than left blank.
Item {
    id: root

    property string symbol
    property real size: TextStyle.body
    property color color: Theme.text

    readonly property string glyph: Symbols.glyph(root.symbol)
    readonly property string innerGlyph: Symbols.innerGlyph(root.symbol)

    implicitWidth: root.size
    implicitHeight: root.size
    // Symbols sit on the text baseline when aligned with text.
    baselineOffset: glyphText.y + glyphText.baselineOffset

    LMText {
        id: glyphText
        anchors.centerIn: parent
        visible: root.glyph !== ""
        text: root.glyph
        font.family: Symbols.fontFamilyOf(root.symbol)
        font.pixelSize: root.size
        color: root.color
    }

    LMText {
        anchors.centerIn: parent
        visible: root.innerGlyph !== ""
        text: root.innerGlyph
        font.family: Symbols.fontFamily
        font.pixelSize: Math.round(root.size * 0.6)
        color: root.color
    }

    Rectangle {
        objectName: "missingSymbol"
        anchors.fill: parent
        visible: root.glyph === ""
        color: "transparent"
        border.color: root.color
        border.width: 1
        radius: 2

        LMText {
            anchors.centerIn: parent
            text: "?"
            font.pixelSize: root.size * 0.7
            color: root.color
        }
    }
}
