import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// Asks before something that cannot be taken back. Declare it in a screen and open() it:
//
//   LMConfirmDialog {
//       id: deleteDialog
//       title: "删除项目？"
//       message: "项目里的 3 个待办会一起删除。"
//       confirmText: "删除 3 项"              // default "删除"
//       confirmTint: Theme.expense            // the default; e.g. Theme.accent for "标记已实现"
//       onConfirmed: writer.remove(target)
//   }
//
// Exactly one of confirmed() and cancelled() follows each opening: confirmed() on the confirm button
// or Return (the dialog closes itself), cancelled() on "取消", Escape, a press outside or a close() by
// the caller. Return on a button the user moved to with Tab presses that button. The buttons are
// named "confirmDialogConfirm" and "confirmDialogCancel".
Popup {
    id: dialog

    property string title
    property string message
    property string confirmText: "删除"
    property color confirmTint: Theme.expense
    // Off for a message that only needs acknowledging: the confirm button alone, e.g. "好".
    property bool showsCancel: true

    signal confirmed
    signal cancelled

    property bool answered: false

    function confirm() {
        dialog.answered = true
        dialog.close()
        dialog.confirmed()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 64, 300) : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 120
        }
    }

    exit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 100
        }
    }

    background: Rectangle {
        radius: 14
        color: Theme.surface
    }

    component DialogButton: T.AbstractButton {
        id: button

        property color tint
        property bool emphasized: false

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 44
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()

        contentItem: LMText {
            text: button.text
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.body
            font.weight: button.emphasized ? Font.DemiBold : Font.Normal
            color: button.tint
        }

        background: Rectangle {
            color: button.pressed ? Theme.surfaceAlt : "transparent"
        }

        LMFocusRing {
            anchors.margins: 2
            radius: 10
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        // Holds the focus while no button has it, so that Return confirms.
        focus: true
        Keys.onReturnPressed: dialog.confirm()
        Keys.onEnterPressed: dialog.confirm()

        LMText {
            objectName: "confirmDialogTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: dialog.title
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.headline
            font.weight: TextStyle.headlineWeight
            color: Theme.text
        }

        LMText {
            objectName: "confirmDialogMessage"
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: dialog.message !== ""
            text: dialog.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.footnote
            color: Theme.textSecondary
        }

        LMDivider {
            Layout.fillWidth: true
            Layout.topMargin: 18
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            DialogButton {
                objectName: "confirmDialogCancel"
                visible: dialog.showsCancel
                text: "取消"
                tint: Theme.accent
                onClicked: dialog.close()
            }

            LMDivider {
                Layout.fillHeight: true
                visible: dialog.showsCancel
                vertical: true
            }

            DialogButton {
                objectName: "confirmDialogConfirm"
                text: dialog.confirmText
                tint: dialog.confirmTint
                emphasized: true
                onClicked: dialog.confirm()
            }
        }
    }

    onAboutToShow: dialog.answered = false
    onClosed: {
        if (!dialog.answered)
            dialog.cancelled()
    }
}
