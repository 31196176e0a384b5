import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A modal sheet that slides up over a dimmed window and nearly fills it. Declare it anywhere in a
// screen and open() it; Escape, a press on the dimmed strip above it or the leading button close it.
//
//   LMSheet {
//       id: editSheet
//       objectName: "editSheet"
//       title: "编辑项目"
//       leadingText: "取消"                 // "取消", "完成", "关闭", or "" for none; it always closes
//       trailingText: "保存"                // or "" for none; it does not close by itself
//       trailingEnabled: form.canSave
//       trailingDestructive: false          // true draws it in the danger colour ("删除照片")
//       onTrailingClicked: { save(); editSheet.close() }
//       content: Component {                // made afresh at every opening, dropped at the close
//           ProjectForm { appState: root.appState }
//       }
//   }
//
// - content: the sheet's body, laid out in a column at most Metrics.contentMaxWidth wide and centred.
//   With `scrolls` (the default) the body is as tall as its implicitHeight and scrolls, with a visible
//   scroll bar when it is taller than the sheet; with `scrolls: false` it fills the height and does
//   any scrolling of its own (a ListView). The body made by the current opening is `loadedItem`.
// - trailing: an item that replaces the trailing text button (a menu, a symbol button).
// - medium: the sheet rises only to half the window, for a short body such as a confirmation of
//   something done.
// - closed() (from Popup) follows every way of closing, after the slide-out.
// Header parts are named "sheetTitle", "sheetLeading" and "sheetTrailing", the body's scroller
// "sheetScroller".
Popup {
    id: sheet

    property string title
    property string leadingText
    property string trailingText
    property bool trailingEnabled: true
    property bool trailingDestructive: false
    property Item trailing
    property Component content
    property bool scrolls: true
    property bool medium: false
    readonly property alias loadedItem: body.item

    signal trailingClicked

    // The dimmed strip above the sheet that shows it is on top of something, and takes the press that
    // closes it.
    readonly property int topGap: 24
    // Where the top of the sheet rests.
    readonly property real restingY: !sheet.parent ? 0 : sheet.medium ? Math.round(sheet.parent.height / 2) : sheet.topGap

    parent: T.Overlay.overlay
    x: 0
    y: sheet.restingY
    width: parent ? parent.width : 0
    height: parent ? parent.height - sheet.restingY : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: sheet.restingY
            duration: 220
            easing.type: Easing.OutCubic
        }
    }

    exit: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: 160
            easing.type: Easing.InCubic
        }
    }

    // Rounded at the top only: the lower corners are squared off by a plain strip.
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.background
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 12
            color: Theme.background
        }
    }

    component HeaderButton: T.AbstractButton {
        id: headerButton

        property bool emphasized: false
        property bool destructive: false

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6

        contentItem: LMText {
            text: headerButton.text
            font.pixelSize: TextStyle.body
            font.weight: headerButton.emphasized ? Font.DemiBold : Font.Normal
            color: !headerButton.enabled ? Theme.textTertiary : headerButton.destructive ? Theme.expense : Theme.accent
        }

        LMFocusRing {}
    }

    Item {
        anchors.fill: parent

        Rectangle {
            objectName: "sheetGrabber"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 6
            width: 36
            height: 5
            radius: 2.5
            color: Theme.separator
        }

        Item {
            id: header
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 10
            width: Math.min(parent.width, Metrics.contentMaxWidth)
            height: 48

            HeaderButton {
                id: leading
                objectName: "sheetLeading"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.leadingText !== ""
                text: sheet.leadingText
                onClicked: sheet.close()
            }

            LMText {
                objectName: "sheetTitle"
                anchors.centerIn: parent
                // Centred in the header, clear of the wider of the two buttons.
                width: Math.min(implicitWidth, parent.width - 40
                                - 2 * Math.max(leading.visible ? leading.width : 0,
                                               trailingButton.visible ? trailingButton.width : 0, customTrailing.width))
                text: sheet.title
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: TextStyle.headline
                font.weight: TextStyle.headlineWeight
                color: Theme.text
            }

            HeaderButton {
                id: trailingButton
                objectName: "sheetTrailing"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: !sheet.trailing && sheet.trailingText !== ""
                text: sheet.trailingText
                emphasized: true
                destructive: sheet.trailingDestructive
                enabled: sheet.trailingEnabled
                onClicked: sheet.trailingClicked()
            }

            Item {
                id: customTrailing
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: sheet.trailing ? sheet.trailing.implicitWidth : 0
                implicitHeight: sheet.trailing ? sheet.trailing.implicitHeight : 0
                children: sheet.trailing ? [sheet.trailing] : []
            }
        }

        Flickable {
            id: scroller
            objectName: "sheetScroller"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: sheet.scrolls ? body.height : height
            interactive: sheet.scrolls
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {
                objectName: "sheetScrollBar"
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                width: 6
                padding: 1
                contentItem: Rectangle {
                    implicitWidth: 4
                    radius: 2
                    color: Theme.textTertiary
                    opacity: 0.6
                }
                background: Item {}
            }

            Item {
                id: body

                // The body of the current opening.
                property Item item

                x: (scroller.width - width) / 2
                width: Math.min(scroller.width, Metrics.contentMaxWidth)
                height: sheet.scrolls ? (body.item ? body.item.implicitHeight : 0) : scroller.height
            }
        }
    }

    // Made with createObject() rather than a Loader, so that a caller's bound component (one that
    // reaches into its screen's ids) may be the content.
    onAboutToShow: {
        scroller.contentY = 0
        if (sheet.content) {
            const made = sheet.content.createObject(body)
            made.anchors.fill = body
            body.item = made
        }
    }
    onClosed: {
        if (body.item) {
            body.item.destroy()
            body.item = null
        }
    }
}
