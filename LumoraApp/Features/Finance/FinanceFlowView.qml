pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "流水" section: the filters by type, category and account, then a card per day, newest
// first, with its weekday and sums and its entries, each with edit and delete; a delete asks first.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceFlowViewModel model: flowModel

    color: Theme.background

    FinanceFlowViewModel {
        id: flowModel
        frame: root.frame
        onDeleteRequested: deleteDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LMChipBar {
            Layout.fillWidth: true
            implicitHeight: filterRow.implicitHeight + 20
            contentWidth: filterRow.implicitWidth + 32

            RowLayout {
                id: filterRow
                x: 16
                y: 10
                spacing: 10

                FinanceSelectField {
                    objectName: "flowFilterType"
                    Layout.preferredWidth: 130
                    Layout.alignment: Qt.AlignTop
                    label: "类型"
                    options: flowModel.typeOptions
                    selection: flowModel.filterType
                    onPicked: optionId => flowModel.filterType = optionId
                }

                FinanceSelectField {
                    objectName: "flowFilterCategory"
                    Layout.preferredWidth: 160
                    Layout.alignment: Qt.AlignTop
                    label: "分类"
                    options: flowModel.categoryOptions
                    selection: flowModel.filterCategory
                    onPicked: optionId => flowModel.filterCategory = optionId
                }

                FinanceSelectField {
                    objectName: "flowFilterAccount"
                    Layout.preferredWidth: 150
                    Layout.alignment: Qt.AlignTop
                    label: "账户"
                    options: flowModel.accountOptions
                    selection: flowModel.filterAccount
                    onPicked: optionId => flowModel.filterAccount = optionId
                }
            }
        }

        LMDivider {
            Layout.fillWidth: true
        }

        LMEmptyState {
            objectName: "flowEmpty"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            visible: flowModel.isEmpty
            symbol: "list.bullet.rectangle"
            title: "没有匹配的流水"
            message: "换个筛选条件，或者点右下角记一笔"
        }

        Item {
            Layout.fillHeight: true
            visible: flowModel.isEmpty
        }

        ListView {
            id: dayList
            objectName: "flowDays"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !flowModel.isEmpty
            clip: true
            spacing: 14
            topMargin: 16
            // Clear of the tab's add button.
            bottomMargin: Metrics.floatingButtonRoom
            boundsBehavior: Flickable.StopAtBounds
            model: flowModel.days
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: dayItem

                required property financeFlowDayContent content
                required property FinanceFlowDay day

                width: dayList.width
                implicitHeight: dayCard.implicitHeight

                Component.onCompleted: dayItem.day.hold()
                Component.onDestruction: {
                    if (dayItem.day)
                        dayItem.day.release();
                }

                LMCard {
                    id: dayCard
                    objectName: "flowDay"
                    x: Math.max(16, (dayList.width - width) / 2)
                    width: Math.min(dayList.width - 32, Metrics.contentMaxWidth)

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6

                            LMText {
                                objectName: "flowDayDate"
                                text: dayItem.content.date
                                elide: Text.ElideRight
                                Layout.maximumWidth: 140
                                font.pixelSize: TextStyle.subheadline
                                font.weight: Font.DemiBold
                                color: Theme.text
                            }

                            LMText {
                                objectName: "flowDayWeekday"
                                text: dayItem.content.weekday
                                font.pixelSize: TextStyle.caption2
                                color: Theme.textTertiary
                            }

                            Item {
                                Layout.fillWidth: true
                            }

                            FinanceAmountText {
                                objectName: "flowDayIncome"
                                visible: dayItem.content.hasIncome
                                content: dayItem.content.income
                                font.pixelSize: 12
                                font.weight: Font.Medium
                            }

                            FinanceAmountText {
                                objectName: "flowDayExpense"
                                content: dayItem.content.expense
                                font.pixelSize: 12
                                font.weight: Font.Medium
                            }
                        }

                        Repeater {
                            model: dayItem.day ? dayItem.day.rows : null

                            FinanceTransactionRow {
                                id: entryRow

                                required property financeTransactionRowContent rowContent
                                required property int row

                                objectName: "flowRow"
                                Layout.fillWidth: true
                                content: entryRow.rowContent
                                editable: true
                                deletable: true
                                onEditClicked: dayItem.day.edit(entryRow.row)
                                onDeleteClicked: dayItem.day.askDelete(entryRow.row)
                            }
                        }
                    }
                }
            }
        }
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "flowDeleteDialog"
        title: "确定删除这笔流水？"
        onConfirmed: flowModel.confirmDelete()
    }
}
