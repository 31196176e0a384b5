pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// The ledger's "分类" section: the expense and the income categories as grids of four columns, each
// ending in an "添加" tile of its type; a tile opens the category's form.
Rectangle {
    id: root

    required property FinanceRootViewModel frame
    readonly property FinanceCategoriesViewModel model: categoriesModel
    readonly property real columnWidth: scroller.columnWidth

    color: Theme.background

    FinanceCategoriesViewModel {
        id: categoriesModel
        frame: root.frame
        onSheetRequested: categorySheet.open()
    }

    component Tile: T.AbstractButton {
        id: tile
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        topPadding: 10
        bottomPadding: 10
        leftPadding: 4
        rightPadding: 4
        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: 0.5
            border.color: Theme.separator
        }

        LMFocusRing {
            radius: 15
        }
    }

    component Section: ColumnLayout {
        id: section

        property string title
        property string type
        property KeyedListModel tiles
        // Four equal columns, however few tiles there are.
        readonly property real tileWidth: (root.columnWidth - 3 * 10) / 4

        Layout.fillWidth: true
        spacing: 10

        LMSectionHeader {
            objectName: "categorySectionHeader." + section.type
            Layout.fillWidth: true
            title: section.title
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: section.tiles

                Tile {
                    id: categoryTile

                    required property financeBadgeContent badge
                    required property string name
                    required property int row

                    objectName: "categoryTile." + section.type
                    Layout.preferredWidth: section.tileWidth
                    Accessible.name: categoryTile.name
                    onClicked: categoriesModel.openEdit(section.type, categoryTile.row)

                    contentItem: ColumnLayout {
                        spacing: 6

                        FinanceIconBadge {
                            Layout.alignment: Qt.AlignHCenter
                            content: categoryTile.badge
                            size: 40
                        }

                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: categoryTile.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: TextStyle.caption
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            Tile {
                objectName: "categoryAdd." + section.type
                Layout.preferredWidth: section.tileWidth
                Accessible.name: "添加"
                onClicked: categoriesModel.openNew(section.type)

                contentItem: ColumnLayout {
                    spacing: 6

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 20
                        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)

                        LMSymbol {
                            anchors.centerIn: parent
                            symbol: "plus"
                            size: 16
                            color: Theme.accent
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "添加"
                        textFormat: Text.PlainText
                        font.pixelSize: TextStyle.caption
                        color: Theme.accent
                    }
                }
            }
        }
    }

    FinanceScrollPage {
        id: scroller
        anchors.fill: parent
        spacing: 18

        Section {
            title: categoriesModel.expenseTitle
            type: "expense"
            tiles: categoriesModel.expenseTiles
        }

        Section {
            title: categoriesModel.incomeTitle
            type: "income"
            tiles: categoriesModel.incomeTiles
        }

        Item {
            // Clear of the tab's add button.
            Layout.preferredHeight: 60
        }
    }

    FinanceEditSheet {
        id: categorySheet
        objectName: "categorySheet"
        appState: root.frame ? root.frame.appState : null
        title: categoriesModel.sheetTitle
        fields: categoriesModel.sheetFields
        deletable: categoriesModel.sheetDeletable
        onSaved: result => categoriesModel.save(result)
        onDeleteConfirmed: categoriesModel.deleteEdited()
    }
}
