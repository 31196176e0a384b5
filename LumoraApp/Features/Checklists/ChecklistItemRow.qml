pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// One entry of a checklist: status, emoji, text with quantity and priority badge, and the photo
// control at the trailing end while photos are shown. A tap on the status, the emoji or the badge and
// the context menu's choices are handed to the screen, which changes the entry; the row changes nothing.
Item {
    id: row

    required property checklistItemRowContent content
    property bool showPhoto: true
    // In reorder mode the handle at the trailing end drags the row within its group.
    property bool reorderMode: false
    property bool dimmed: false
    // Where a picked photo goes, the list that holds the entry and the entry's id.
    property ChecklistPhotoUploader photoUploads
    property int listId
    property int entryId

    signal cycleStatus
    signal cyclePriority
    signal pickEmoji
    signal deleteRequested
    signal moveCategory(string category)
    signal handlePressed
    signal handleMoved(point scenePoint)
    signal handleReleased
    signal handleCancelled
    signal viewPhoto

    // Where the photo control goes; it is shown only while photos are.
    readonly property alias photoSlot: photoSlot

    objectName: "checklistItemRow"
    implicitHeight: layout.implicitHeight + 20
    opacity: row.dimmed ? 0.5 : 1

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: rowMenu.popup()
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onLongPressed: rowMenu.popup()
    }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 10
        spacing: 10

        T.AbstractButton {
            objectName: "checklistItemRow.status"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 24
            implicitHeight: 24
            Accessible.name: "切换状态"
            contentItem: LMSymbol {
                symbol: row.content.statusSymbol
                size: 20
                color: Theme[row.content.statusColorRole]
            }
            onClicked: row.cycleStatus()

            LMFocusRing {}
        }

        T.AbstractButton {
            objectName: "checklistItemRow.emoji"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 26
            implicitHeight: 22
            Accessible.name: "选择 emoji"
            contentItem: LMText {
                text: EmojiFont.shown(row.content.emoji)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: EmojiFont.font(18)
            }
            onClicked: row.pickEmoji()

            LMFocusRing {}
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            LMText {
                objectName: "checklistItemRow.content"
                Layout.fillWidth: true
                text: row.content.content
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: TextStyle.body
                color: row.content.struckThrough ? Theme.textTertiary : Theme[row.content.contentColorRole]

                LMStrikeThrough {
                    struck: row.content.struckThrough
                }
            }

            LMText {
                objectName: "checklistItemRow.quantity"
                Layout.fillWidth: true
                visible: row.content.quantity !== ""
                text: row.content.quantity
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }

            T.AbstractButton {
                id: badgeButton
                objectName: "checklistItemRow.priority"
                implicitWidth: badgeButton.implicitContentWidth
                implicitHeight: badgeButton.implicitContentHeight
                Accessible.name: "切换优先级"
                contentItem: LMText {
                    text: row.content.priorityBadge
                    font.pixelSize: TextStyle.caption2
                    font.weight: Font.DemiBold
                    color: Theme.hex(row.content.priorityColor)
                }
                onClicked: row.cyclePriority()

                LMFocusRing {}
            }
        }

        ChecklistPhotoControl {
            id: photoSlot
            Layout.alignment: Qt.AlignTop
            visible: row.showPhoto
            uploads: row.photoUploads
            listId: row.listId
            entryId: row.entryId
            photo: row.content.photo
            onViewRequested: row.viewPhoto()
        }

        LMSymbol {
            objectName: "checklistItemRow.dragHandle"
            Layout.alignment: Qt.AlignVCenter
            visible: row.reorderMode
            symbol: "arrow.up.arrow.down"
            size: TextStyle.subheadline
            color: Theme.textTertiary

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                preventStealing: true
                cursorShape: Qt.SizeVerCursor
                onPressed: row.handlePressed()
                onPositionChanged: mouse => row.handleMoved(mapToItem(null, mouse.x, mouse.y))
                onReleased: row.handleReleased()
                onCanceled: row.handleCancelled()
            }
        }
    }

    LMMenu {
        id: rowMenu

        // The targets as the list names them when the menu opens: the names change with the groups
        // without the row being told.
        property list<string> moveTargets

        onAboutToShow: rowMenu.moveTargets = row.content.movableCategories

        LMMenuItem {
            objectName: "checklistItemMenu.move"
            // Left out when there is nowhere to move to.
            visible: rowMenu.moveTargets.length > 0
            text: "移到分类"
            symbol: "folder"
            onTriggered: moveMenu.popup()
        }

        LMMenuItem {
            objectName: "checklistItemMenu.delete"
            text: "删除"
            symbol: "trash"
            destructive: true
            onTriggered: row.deleteRequested()
        }
    }

    // Where "移到分类" leads; a choice closes it before the entry moves and the choices change.
    LMMenu {
        id: moveMenu
        objectName: "checklistItemMoveMenu"

        Instantiator {
            model: rowMenu.moveTargets
            onObjectAdded: (index, object) => moveMenu.insertItem(index, object as MenuItem)
            onObjectRemoved: (index, object) => moveMenu.removeItem(object as MenuItem)

            LMMenuItem {
                required property string modelData

                objectName: "checklistItemMenu.move." + modelData
                text: modelData
                onTriggered: row.moveCategory(modelData)
            }
        }
    }
}
