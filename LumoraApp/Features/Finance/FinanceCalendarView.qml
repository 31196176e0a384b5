pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "日历" section: the month card (title and spending between the arrows, the weekday
// heads, six weeks of day cells with their figures, the legend) and the card of the selected day with
// its entries, which open in the transaction sheet.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceCalendarViewModel model: calendarModel

    color: Theme.background

    FinanceCalendarViewModel {
        id: calendarModel
        frame: root.frame
    }

    component Arrow: T.AbstractButton {
        id: arrow
        property string symbol
        padding: 6
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: LMSymbol {
            symbol: arrow.symbol
            size: 14
            color: Theme.accent
        }

        LMFocusRing {}
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent

        LMCard {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    Arrow {
                        objectName: "calendarPrevious"
                        symbol: "chevron.left"
                        Accessible.name: "上个月"
                        onClicked: calendarModel.shiftMonth(-1)
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "calendarTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: calendarModel.monthTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.headline
                            font.weight: TextStyle.headlineWeight
                            color: Theme.text
                        }

                        Text {
                            objectName: "calendarSpending"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: calendarModel.spendingText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    Arrow {
                        objectName: "calendarNext"
                        symbol: "chevron.right"
                        Accessible.name: "下个月"
                        onClicked: calendarModel.shiftMonth(1)
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 7
                    columnSpacing: 0
                    rowSpacing: 0

                    Repeater {
                        model: calendarModel.weekdayNames

                        Text {
                            required property string modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    Repeater {
                        model: calendarModel.cells

                        T.AbstractButton {
                            id: cell

                            required property financeCalendarCellContent content

                            objectName: "calendarCell"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.minimumHeight: 44
                            // One height for every cell, so that the weeks line up with or without figures.
                            implicitHeight: 48
                            topPadding: 2
                            bottomPadding: 2
                            Accessible.name: cell.content.date
                            onClicked: calendarModel.select(cell.content.date)

                            background: Rectangle {
                                radius: 6
                                color: cell.content.isSelected
                                       ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14) : "transparent"
                            }

                            contentItem: ColumnLayout {
                                    spacing: 1

                                    Rectangle {
                                        Layout.alignment: Qt.AlignHCenter
                                        implicitWidth: 20
                                        implicitHeight: 20
                                        radius: 10
                                        color: cell.content.isToday ? Theme.accent : "transparent"

                                        Text {
                                            objectName: "calendarDay"
                                            anchors.centerIn: parent
                                            text: cell.content.day
                                            textFormat: Text.PlainText
                                            font.pixelSize: TextStyle.caption2
                                            color: cell.content.isToday ? "white"
                                                   : cell.content.isOtherMonth ? Theme.textTertiary : Theme.text
                                        }
                                    }

                                    Text {
                                        objectName: "calendarExpense"
                                        Layout.fillWidth: true
                                        visible: cell.content.expenseText !== ""
                                        horizontalAlignment: Text.AlignHCenter
                                        text: cell.content.expenseText
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 5
                                        font.pixelSize: 8
                                        color: Theme.expense
                                    }

                                    Text {
                                        objectName: "calendarIncome"
                                        Layout.fillWidth: true
                                        visible: cell.content.incomeText !== ""
                                        horizontalAlignment: Text.AlignHCenter
                                        text: cell.content.incomeText
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 5
                                        font.pixelSize: 8
                                        color: Theme.income
                                    }
                                    Item {
                                        Layout.fillHeight: true
                                    }
                            }

                            LMFocusRing {
                                radius: 9
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14

                    RowLayout {
                        spacing: 4

                        FinanceTypeDot {
                            isIncome: true
                        }

                        Text {
                            text: "收入"
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    RowLayout {
                        spacing: 4

                        FinanceTypeDot {
                            isIncome: false
                        }

                        Text {
                            text: "支出"
                            textFormat: Text.PlainText
                            font.pixelSize: TextStyle.caption2
                            color: Theme.textTertiary
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }

        LMCard {
            objectName: "calendarDayCard"
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "calendarSelectedDate"
                        Layout.maximumWidth: 140
                        text: calendarModel.selectedDate
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }

                    Text {
                        objectName: "calendarSelectedWeekday"
                        text: calendarModel.selectedWeekday
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption2
                        color: Theme.textTertiary
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    FinanceAmountText {
                        objectName: "calendarSelectedIncome"
                        visible: calendarModel.hasSelectedIncome
                        content: calendarModel.selectedIncome
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }

                    FinanceAmountText {
                        objectName: "calendarSelectedExpense"
                        visible: calendarModel.hasSelectedExpense
                        content: calendarModel.selectedExpense
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }

                Text {
                    objectName: "calendarDayEmpty"
                    visible: calendarModel.isDayEmpty
                    text: "当日无流水"
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                Repeater {
                    model: calendarModel.dayRows

                    FinanceTransactionRow {
                        id: entryRow

                        required property financeTransactionRowContent rowContent
                        required property int row

                        objectName: "calendarRow"
                        Layout.fillWidth: true
                        content: entryRow.rowContent
                        editable: true
                        onEditClicked: calendarModel.edit(entryRow.row)
                    }
                }
            }
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 60
        }
    }
}
