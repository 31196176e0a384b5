pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Tasks

// Every active area and project at once, in a sheet: rows that edit and delete through their swipe
// and context menu, and a "plus" menu that creates. It is open while `showing` is true and asks its
// presenter to set it false through dismissed() when the user closes it. Each opening starts with no
// edit sheet and no pending deletion.
Item {
    id: root

    required property AppState appState
    property bool showing: false
    // The sheet's rules, for the pages and tests that drive it.
    readonly property TasksScopeManageViewModel viewModel: manageModel

    // The sheet itself, for the pages and tests that look at it.
    readonly property alias sheet: sheet

    signal dismissed

    function follow() {
        if (root.showing)
            sheet.open()
        else
            sheet.close()
    }

    onShowingChanged: root.follow()
    Component.onCompleted: root.follow()

    TasksScopeManageViewModel {
        id: manageModel
        appState: root.appState
    }

    TasksScopeEditSheet {
        model: manageModel.editSheet
        onDismissed: manageModel.closeEditSheet()
    }

    TasksScopeDeleteDialog {
        confirmation: manageModel.deletion
    }

    component Separator: LMDivider {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
    }

    LMMenu {
        id: newMenu
        objectName: "scopeNewMenu"

        LMMenuItem {
            objectName: "newAreaItem"
            text: "新建 Area"
            symbol: "square.stack.3d.up"
            onTriggered: manageModel.newArea()
        }

        LMMenuItem {
            objectName: "newProjectItem"
            text: "新建项目"
            symbol: "folder.badge.plus"
            onTriggered: manageModel.newProject()
        }
    }

    LMSheet {
        id: sheet
        objectName: "scopeManageSheet"
        title: "区域与项目"
        leadingText: "完成"
        onClosed: {
            manageModel.closeEditSheet()
            manageModel.deletion.cancel()
            if (root.showing)
                root.dismissed()
        }

        trailing: T.AbstractButton {
            id: plus
            objectName: "scopeNewMenuButton"
            padding: 6
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            Accessible.name: "新建"
            contentItem: LMSymbol {
                symbol: "plus"
                size: 20
                color: Theme.accent
            }
            onClicked: newMenu.popup(plus, plus.width - newMenu.width, plus.height)

            LMFocusRing {}
        }

        content: Component {
            ColumnLayout {
                spacing: 22

                LMEmptyState {
                    objectName: "scopeManageEmpty"
                    Layout.fillWidth: true
                    visible: manageModel.isEmpty
                    symbol: "tray"
                    title: "还没有 Area 和项目"
                    message: "点右上角 ＋ 新建，先建 Area 再往里放项目。"
                }

                TasksScopeSection {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    visible: !manageModel.isEmpty
                    title: "Area"
                    emptyText: manageModel.hasAreas ? "" : "还没有 Area"

                    Repeater {
                        id: areaRepeater
                        model: manageModel.areaRows

                        TasksScopeRow {
                            id: areaRow

                            required property int index
                            required property string name
                            required property string color
                            required property int projectCount

                            objectName: "manageAreaRow"
                            Layout.fillWidth: true
                            onEdit: manageModel.editArea(areaRow.index)
                            onRemove: manageModel.deleteArea(areaRow.index)

                            contentItem: RowLayout {
                                spacing: 8

                                Rectangle {
                                    implicitWidth: 9
                                    implicitHeight: 9
                                    radius: 4.5
                                    color: Theme.hex(areaRow.color)
                                }

                                LMText {
                                    objectName: "rowName"
                                    Layout.fillWidth: true
                                    text: areaRow.name
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.body
                                    color: Theme.text
                                }

                                LMText {
                                    objectName: "rowDetail"
                                    Layout.leftMargin: 4
                                    text: areaRow.projectCount
                                    font.pixelSize: TextStyle.caption
                                    color: Theme.textTertiary
                                }
                            }

                            Separator {
                                visible: areaRow.index < areaRepeater.count - 1
                            }
                        }
                    }
                }

                TasksScopeSection {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 24
                    visible: !manageModel.isEmpty
                    title: "项目"
                    emptyText: manageModel.hasProjects ? "" : "还没有项目"

                    Repeater {
                        id: projectRepeater
                        model: manageModel.projectRows

                        TasksScopeRow {
                            id: projectRow

                            required property int index
                            required property string name
                            required property string badge
                            required property string areaName

                            objectName: "manageProjectRow"
                            Layout.fillWidth: true
                            onEdit: manageModel.editProject(projectRow.index)
                            onRemove: manageModel.deleteProject(projectRow.index)

                            contentItem: RowLayout {
                                spacing: 8

                                TasksScopeBadge {
                                    text: projectRow.badge
                                }

                                LMText {
                                    objectName: "rowName"
                                    Layout.fillWidth: true
                                    text: projectRow.name
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.body
                                    color: Theme.text
                                }

                                LMText {
                                    objectName: "rowDetail"
                                    Layout.leftMargin: 4
                                    Layout.maximumWidth: projectRow.availableWidth * 0.4
                                    text: projectRow.areaName
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: TextStyle.caption
                                    color: Theme.textTertiary
                                }
                            }

                            Separator {
                                visible: projectRow.index < projectRepeater.count - 1
                            }
                        }
                    }
                }
            }
        }
    }
}
