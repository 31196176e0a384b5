import QtQuick
import QtQuick.Templates as T
import Lumora.DesignSystem

// The keyboard's mark on a focusable control: a ring around its parent while the parent holds focus
// the keyboard gave it, so that a typed Space or Return never lands on a control the user cannot see.
// Every focusable control holds one as a child, its radius following the control's corners:
//
//   T.AbstractButton {
//       ...
//       LMFocusRing { radius: 9 }
//   }
//
// A control (a button, a field, a wheel) is marked while it has visual focus; any other item (a row
// that takes focus itself) while it has active focus.
Rectangle {
    id: ring

    readonly property Item control: ring.parent
    readonly property bool shown: {
        const control = ring.control as T.Control;
        if (control)
            return control.visualFocus;
        return ring.control ? ring.control.activeFocus : false;
    }

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -3
    z: 100
    radius: 8
    visible: ring.shown
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
}
