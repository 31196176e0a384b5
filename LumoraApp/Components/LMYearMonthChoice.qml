pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// Chooses a month of any year in two taps: a year from the scrolling list of years (the wheel, a drag
// or the arrow keys move through it), then one of the twelve months, which reports chosen(year,
// month). The list starts on `year`, that year marked; the month on show is marked while its year is
// the one chosen. What the choice then does is the caller's. Years are "yearChoiceYear" cells, months
// "yearChoiceMonth" cells, and the list is named after this item's objectName with ".years" appended.
ColumnLayout {
    id: root

    // The month on show when the choice opens.
    property int year: 2000
    property int month: 1
    property int firstYear: 1
    property int lastYear: 9999
    // The year a month tap goes with.
    property int chosenYear: root.year

    signal chosen(int year, int month)

    // Starts again on `year`, that year in the middle of the list, where the keys then go.
    function reset() {
        root.chosenYear = root.year;
        years.currentIndex = root.year - root.firstYear;
        years.centreOnCurrent();
        years.forceActiveFocus();
    }

    spacing: 8

    GridView {
        id: years
        objectName: root.objectName !== "" ? root.objectName + ".years" : ""
        Layout.fillWidth: true
        Layout.preferredHeight: 3 * years.cellHeight
        cellWidth: width / 4
        cellHeight: 38
        clip: true
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        // A fling runs a few rows of years and stops on a row, not hundreds of years on.
        snapMode: GridView.SnapToRow
        maximumFlickVelocity: 1200
        flickDeceleration: 5000
        model: root.lastYear - root.firstYear + 1

        // A list first shown has no width until its layout runs, and cannot be placed before.
        function centreOnCurrent() {
            if (years.width > 0)
                years.positionViewAtIndex(years.currentIndex, GridView.Center);
        }

        onWidthChanged: years.centreOnCurrent()
        onCurrentIndexChanged: {
            if (years.activeFocus)
                root.chosenYear = root.firstYear + years.currentIndex;
        }

        ScrollBar.vertical: ScrollBar {}

        // A notch of the wheel runs two rows, eight years, at once rather than a flick that coasts. On
        // top of the years, which it lets have every press.
        MouseArea {
            id: wheelArea
            parent: years
            anchors.fill: parent
            z: 1
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                const end = years.originY + years.contentHeight - years.height;
                const target = years.contentY - wheel.angleDelta.y / 120 * 2 * years.cellHeight;
                years.contentY = Math.max(years.originY, Math.min(end, target));
            }
        }

        // In a sheet, the wheel reaches the years only through the relay.
        PopupWheelRelay {
            target: wheelArea
        }

        delegate: Cell {
            required property int index
            readonly property int cellYear: root.firstYear + index
            objectName: "yearChoiceYear"
            width: years.cellWidth
            height: years.cellHeight
            focusPolicy: Qt.NoFocus
            text: String(cellYear)
            chosen: cellYear === root.chosenYear
            // The keyboard's place in the list, which the arrow keys move and the chosen year follows.
            marked: chosen && years.activeFocus
            onClicked: {
                root.chosenYear = cellYear;
                years.currentIndex = index;
            }
        }
    }

    LMDivider {
        Layout.fillWidth: true
    }

    Grid {
        id: months
        Layout.fillWidth: true
        columns: 4

        Repeater {
            model: 12

            Cell {
                required property int index
                objectName: "yearChoiceMonth"
                width: months.width / 4
                height: 38
                text: (index + 1) + "月"
                chosen: root.chosenYear === root.year && index + 1 === root.month
                onClicked: root.chosen(root.chosenYear, index + 1)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }

    component Cell: T.AbstractButton {
        id: cell

        property bool chosen: false
        property bool marked: false

        Accessible.name: cell.text

        contentItem: LMText {
            text: cell.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.callout
            font.weight: cell.chosen ? Font.DemiBold : Font.Normal
            color: cell.chosen ? "white" : Theme.text
        }

        background: Item {
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 8
                height: parent.height - 6
                radius: height / 2
                color: cell.chosen ? Theme.accent : cell.pressed ? Theme.surfaceAlt : "transparent"
            }

            Rectangle {
                objectName: "yearChoiceMark"
                anchors.centerIn: parent
                width: parent.width - 2
                height: parent.height
                radius: height / 2
                visible: cell.marked
                color: "transparent"
                border.color: Theme.accent
                border.width: 2
            }
        }

        LMFocusRing {
            anchors.margins: 1
            radius: height / 2
        }
    }
}
