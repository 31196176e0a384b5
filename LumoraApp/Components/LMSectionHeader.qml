import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A section's title with an optional text action at the trailing end; the action shows only when
// hasAction is set.
RowLayout {
    id: root

    property string title
    property string actionTitle
    property bool hasAction: false

    signal actionClicked

    spacing: 8

    LMText {
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
        font.pixelSize: TextStyle.subheadline
        font.weight: Font.DemiBold
        color: Theme.textSecondary
    }

    T.AbstractButton {
        objectName: "sectionHeaderAction"
        visible: root.hasAction
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: LMText {
            text: root.actionTitle
            font.pixelSize: TextStyle.subheadline
            color: Theme.accent
        }
        onClicked: root.actionClicked()

        LMFocusRing {}
    }
}
