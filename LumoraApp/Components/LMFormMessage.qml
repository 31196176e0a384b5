import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// A form's message below its rows: what stopped it, in the danger colour, or with `positive` what it
// did, in the income colour. It shows only with a text, and whenever its text changes to one it is
// scrolled into view, so that a message below the fold of a long form is not missed. A form refused
// again in the same words calls reveal() itself.
LMText {
    id: root

    property bool positive: false

    function reveal() {
        scroller.request()
    }

    visible: root.text !== ""
    wrapMode: Text.Wrap
    font.pixelSize: TextStyle.caption
    color: root.positive ? Theme.income : Theme.expense
    onTextChanged: {
        if (root.text !== "")
            scroller.request()
    }

    ViewReveal {
        id: scroller
        target: root
    }
}
