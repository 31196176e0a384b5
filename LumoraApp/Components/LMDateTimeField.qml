pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components

// A compact date-and-time field: it shows `value` and, when tapped, opens a popup with a month grid
// and hour and minute tumblers (with `dayOnly`, the grid alone and the value a calendar day). What
// the user picks stays in the popup until "确定", which reports it once through edited(value);
// spinning, browsing months, "取消", Escape or a tap outside report nothing, and neither does a
// value the caller sets. The caller writes the value back, so a binding of `value` stays intact.
// A tap on the month's title swaps the grid for the year choice, where a year and then a month bring
// that month on show, so a day decades away is three taps off. The wheels turn with the mouse wheel.
// Parts are named after this item's objectName: ".popup", ".previousMonth", ".month", ".nextMonth",
// ".grid", ".yearChoice", ".hour", ".minute", ".cancel", ".confirm"; each day cell is "dateFieldDay".
T.Button {
    id: root

    // A QDateTime, or with dayOnly a QDate; unset shows an empty face and opens on now.
    property var value
    property bool dayOnly: false
    // Not shown on the face; read out by assistive technology and shown on top of the popup.
    property string label
    readonly property bool popupOpen: popup.opened
    // The year choice is on show in place of the month's grid.
    property bool choosingMonth: false

    signal edited(var value)

    function partName(part: string): string {
        return root.objectName !== "" ? root.objectName + part : "";
    }

    function openPicker() {
        draft.open();
        root.choosingMonth = false;
        popup.open();
    }

    function chooseMonth() {
        root.choosingMonth = !root.choosingMonth;
        if (root.choosingMonth) {
            yearChoice.reset();
        } else {
            grid.forceActiveFocus();
        }
    }

    function confirm() {
        const picked = draft.picked;
        popup.close();
        root.edited(picked);
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.label
    Accessible.description: draft.label

    DateTimeFieldModel {
        id: draft
        dayOnly: root.dayOnly
        value: root.value
    }

    contentItem: RowLayout {
        spacing: 6

        LMSymbol {
            symbol: "calendar"
            size: TextStyle.subheadline
            color: Theme.accent
        }

        LMText {
            objectName: root.partName(".text")
            Layout.fillWidth: true
            text: draft.label
            elide: Text.ElideRight
            font.pixelSize: TextStyle.subheadline
            color: Theme.accent
        }
    }

    background: Rectangle {
        radius: 9
        color: Theme.surfaceAlt
    }

    LMFocusRing {
        radius: 11
    }

    onClicked: root.openPicker()

    Popup {
        id: popup
        objectName: root.partName(".popup")
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(340, (parent ? parent.width : 340) - 32)
        modal: true
        focus: true
        padding: 14
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        onOpened: {
            // A tumbler that was hidden keeps its old position although its index moved on.
            hourTumbler.positionViewAtIndex(draft.hour, Tumbler.Center);
            minuteTumbler.positionViewAtIndex(draft.minute, Tumbler.Center);
            grid.forceActiveFocus();
        }

        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.35)
        }

        background: Rectangle {
            radius: 14
            color: Theme.surface
            border.color: Theme.separator
            border.width: 0.5
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 10

            Keys.onReturnPressed: root.confirm()
            Keys.onEnterPressed: root.confirm()

            LMText {
                Layout.fillWidth: true
                visible: root.label !== ""
                text: root.label
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                MonthArrow {
                    objectName: root.partName(".previousMonth")
                    symbol: "chevron.left"
                    Accessible.name: "上个月"
                    enabled: draft.canShowPreviousMonth
                    visible: !root.choosingMonth
                    onClicked: draft.showPreviousMonth()
                }

                T.AbstractButton {
                    id: monthTitle
                    objectName: root.partName(".month")
                    Layout.fillWidth: true
                    implicitHeight: 36
                    text: draft.monthTitle
                    Accessible.name: root.choosingMonth ? "选择日期" : "选择年月"
                    onClicked: root.chooseMonth()
                    Keys.onReturnPressed: monthTitle.clicked()
                    Keys.onEnterPressed: monthTitle.clicked()

                    contentItem: Item {
                        RowLayout {
                            anchors.centerIn: parent
                            spacing: 4

                            LMText {
                                text: monthTitle.text
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: root.choosingMonth ? Theme.accent : Theme.text
                            }

                            LMSymbol {
                                symbol: root.choosingMonth ? "chevron.up" : "chevron.down"
                                size: TextStyle.caption
                                color: Theme.accent
                            }
                        }
                    }

                    background: Rectangle {
                        radius: 10
                        color: monthTitle.pressed ? Theme.surfaceAlt : "transparent"
                    }

                    LMFocusRing {
                        radius: 10
                    }
                }

                MonthArrow {
                    objectName: root.partName(".nextMonth")
                    symbol: "chevron.right"
                    Accessible.name: "下个月"
                    enabled: draft.canShowNextMonth
                    visible: !root.choosingMonth
                    onClicked: draft.showNextMonth()
                }
            }

            LMYearMonthChoice {
                id: yearChoice
                objectName: root.partName(".yearChoice")
                Layout.fillWidth: true
                Layout.preferredHeight: grid.implicitHeight
                visible: root.choosingMonth
                year: draft.shownYear
                month: draft.shownMonth
                firstYear: draft.firstYear
                lastYear: draft.lastYear
                onChosen: (year, month) => {
                    draft.showMonth(year, month);
                    root.chooseMonth();
                }
            }

            Grid {
                id: grid
                objectName: root.partName(".grid")
                Layout.fillWidth: true
                visible: !root.choosingMonth
                columns: 7
                focus: true
                activeFocusOnTab: true

                readonly property real cellWidth: width / 7

                Keys.onLeftPressed: draft.movePickedDay(-1)
                Keys.onRightPressed: draft.movePickedDay(1)
                Keys.onUpPressed: draft.movePickedDay(-7)
                Keys.onDownPressed: draft.movePickedDay(7)

                Repeater {
                    model: draft.weekdayLabels

                    LMText {
                        required property string modelData
                        width: grid.cellWidth
                        height: 24
                        text: modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: TextStyle.caption
                        color: Theme.textTertiary
                    }
                }

                Repeater {
                    model: draft.days

                    T.AbstractButton {
                        id: cell
                        required property monthGridDay modelData
                        required property int index
                        objectName: "dateFieldDay"
                        width: grid.cellWidth
                        height: 38
                        focusPolicy: Qt.NoFocus
                        Accessible.name: cell.modelData.text
                        onClicked: draft.pickDay(cell.index)

                        contentItem: LMText {
                            text: cell.modelData.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: TextStyle.callout
                            font.weight: cell.modelData.picked || cell.modelData.today ? Font.DemiBold : Font.Normal
                            color: cell.modelData.picked ? "white"
                                : cell.modelData.today ? Theme.accent
                                : cell.modelData.inMonth ? Theme.text : Theme.textTertiary
                            opacity: cell.modelData.inMonth || cell.modelData.picked ? 1 : 0.6
                        }

                        background: Item {
                            Rectangle {
                                anchors.centerIn: parent
                                width: 34
                                height: 34
                                radius: 17
                                color: cell.modelData.picked ? Theme.accent : "transparent"
                                border.color: Theme.accent
                                border.width: cell.modelData.picked && grid.activeFocus ? 2 : 0
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: !root.dayOnly
                spacing: 8

                TimeTumbler {
                    id: hourTumbler
                    objectName: root.partName(".hour")
                    Accessible.name: "时"
                    model: draft.hourLabels
                    currentIndex: draft.hour
                    onCurrentIndexChanged: draft.hour = currentIndex
                    onTurned: rows => draft.turnHour(rows)
                }

                LMText {
                    text: ":"
                    font.pixelSize: TextStyle.title3
                    font.weight: Font.DemiBold
                    color: Theme.text
                }

                TimeTumbler {
                    id: minuteTumbler
                    objectName: root.partName(".minute")
                    Accessible.name: "分"
                    model: draft.minuteLabels
                    currentIndex: draft.minute
                    onCurrentIndexChanged: draft.minute = currentIndex
                    onTurned: rows => draft.turnMinute(rows)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 10

                T.Button {
                    id: cancel
                    objectName: root.partName(".cancel")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "取消"
                    topPadding: 11
                    bottomPadding: 11
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    onClicked: popup.close()
                    // Return anywhere else in the popup confirms.
                    Keys.onReturnPressed: popup.close()
                    Keys.onEnterPressed: popup.close()

                    contentItem: LMText {
                        text: cancel.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.textSecondary
                    }

                    background: Rectangle {
                        radius: 10
                        color: Theme.surfaceAlt
                    }

                    LMFocusRing {
                        radius: 12
                    }
                }

                LMPrimaryButton {
                    objectName: root.partName(".confirm")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "确定"
                    onClicked: root.confirm()
                }
            }
        }
    }

    component MonthArrow: T.AbstractButton {
        id: arrow
        property string symbol
        implicitWidth: 36
        implicitHeight: 36
        Keys.onReturnPressed: arrow.clicked()
        Keys.onEnterPressed: arrow.clicked()
        contentItem: Item {
            LMSymbol {
                anchors.centerIn: parent
                symbol: arrow.symbol
                size: TextStyle.title3
                color: Theme.accent
                opacity: arrow.enabled ? 1 : 0.4
            }
        }
        background: Rectangle {
            radius: 18
            color: arrow.pressed ? Theme.surfaceAlt : "transparent"
        }

        LMFocusRing {
            radius: 20
        }
    }

    component TimeTumbler: Tumbler {
        id: tumbler

        // A notch of the wheel turns one row; a touchpad's smaller steps add up to one.
        property real wheelRest: 0
        // The wheel asks for the value so many rows on (back, when negative); the caller turns it.
        signal turned(int rows)

        implicitWidth: 64
        implicitHeight: 132
        visibleItemCount: 3
        wrap: true
        focusPolicy: Qt.StrongFocus

        background: Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height / tumbler.visibleItemCount
            radius: 8
            color: Theme.surfaceAlt
        }

        MouseArea {
            id: wheelArea
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                tumbler.wheelRest += wheel.angleDelta.y;
                const rows = Math.trunc(tumbler.wheelRest / 120);
                tumbler.wheelRest -= rows * 120;
                if (rows !== 0)
                    tumbler.turned(-rows);
            }
        }

        // In a sheet, the wheel reaches the tumbler only through the relay.
        PopupWheelRelay {
            target: wheelArea
        }

        LMFocusRing {
            radius: 10
        }

        delegate: LMText {
            objectName: "tumblerRow"
            required property string modelData
            required property int index
            text: modelData
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.title3
            color: Theme.text
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (tumbler.visibleItemCount / 2 + 0.5)
        }
    }
}
