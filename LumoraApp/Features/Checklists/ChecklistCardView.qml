import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Checklists

// One card of the lists grid: scenario and name, the destination and date lines when there are
// some, the progress bar and the counts. A tap opens the list; a right click or a press and hold
// offers "编辑" and "删除". The texts come from the screen's view-model as they are shown.
T.AbstractButton {
    id: card

    // The roles of a card of the screen's view-model.
    required property int listId
    required property string scenarioIcon
    required property string name
    required property string destinationLine
    required property string dateLine
    required property int progress
    required property string countText
    required property string percentText

    signal editRequested
    signal deleteRequested

    objectName: "checklistCard"
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    Accessible.name: card.name

    onPressAndHold: menu.popup()

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }

    contentItem: LMCard {
        color: card.down ? Theme.surfaceAlt : Theme.surface

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            LMText {
                text: card.scenarioIcon
                font.pixelSize: 18
            }

            LMText {
                objectName: "checklistCardName"
                Layout.fillWidth: true
                text: card.name
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: TextStyle.subheadline
                font.weight: Font.DemiBold
                color: Theme.text
            }
        }

        LMText {
            objectName: "checklistCardDestination"
            Layout.fillWidth: true
            visible: card.destinationLine !== ""
            text: card.destinationLine
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        LMText {
            objectName: "checklistCardDates"
            Layout.fillWidth: true
            visible: card.dateLine !== ""
            text: card.dateLine
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }

        CLProgressBar {
            objectName: "checklistCardProgress"
            Layout.fillWidth: true
            progress: card.progress
        }

        RowLayout {
            Layout.fillWidth: true

            LMText {
                objectName: "checklistCardCount"
                text: card.countText
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }

            Item {
                Layout.fillWidth: true
            }

            LMText {
                objectName: "checklistCardPercent"
                text: card.percentText
                font.pixelSize: TextStyle.caption2
                font.weight: Font.DemiBold
                color: Theme.accent
            }
        }
    }

    LMMenu {
        id: menu

        LMMenuItem {
            objectName: "checklistCardMenu.edit"
            text: "编辑"
            symbol: "pencil"
            onTriggered: card.editRequested()
        }

        LMMenuItem {
            objectName: "checklistCardMenu.delete"
            text: "删除"
            symbol: "trash"
            destructive: true
            onTriggered: card.deleteRequested()
        }
    }

    LMFocusRing {}
}
