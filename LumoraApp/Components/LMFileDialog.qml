pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Templates as T
import Qt.labs.folderlistmodel
import Lumora.DesignSystem
import Lumora.Components

// Asks where a file goes (`saving`) or which file to open. Where the desktop shows file dialogs of its
// own (GTK, the desktop portal), that dialog is used; elsewhere, as under a bare X server, the app's
// own sheet: the folder on show with its places and its way up, the folders and files in it, and when
// saving a name to type, which Return accepts like "保存". Either opens in a folder that exists.
//
//   LMFileDialog {
//       id: saveDialog
//       title: "TODO 导出"
//       saving: true
//       nameFilters: ["Markdown (*.md)"]           // a typed name without extension gets ".md"
//       onAccepted: file => viewModel.saveTo(file)
//   }
//   saveDialog.open(viewModel.proposedUrl)          // saving: a file; opening: a folder, or nothing
//
// The app's sheet is "fileDialog"; its parts "fileDialogPlace", "fileDialogUp", "fileDialogFolder",
// "fileDialogList" with its rows "fileDialogEntry", and "fileDialogName".
Item {
    id: root

    property string title
    property bool saving: false
    property var nameFilters: []
    // Where a dialog given no proposal opens.
    property int startPlace: FileDialogModel.Home
    // The app's own sheet is on show.
    readonly property bool sheetOpen: sheet.opened
    readonly property FileDialogModel model: chooser

    signal accepted(url file)

    function open(proposal) {
        chooser.start(proposal ?? "");
        if (chooser.desktopDialog) {
            desktopDialog.currentFolder = chooser.folder;
            if (root.saving)
                desktopDialog.selectedFile = chooser.selectedFile;
            desktopDialog.open();
        } else {
            sheet.open();
        }
    }

    function accept() {
        if (!chooser.canAccept)
            return;
        const file = chooser.selectedFile;
        sheet.close();
        root.accepted(file);
    }

    FileDialogModel {
        id: chooser
        saving: root.saving
        nameFilters: root.nameFilters
        startPlace: root.startPlace
    }

    FileDialog {
        id: desktopDialog
        title: root.title
        fileMode: root.saving ? FileDialog.SaveFile : FileDialog.OpenFile
        nameFilters: root.nameFilters
        defaultSuffix: chooser.defaultSuffix
        acceptLabel: chooser.acceptText
        rejectLabel: "取消"
        onAccepted: root.accepted(desktopDialog.selectedFile)
    }

    LMSheet {
        id: sheet
        objectName: "fileDialog"
        title: root.title
        leadingText: "取消"
        trailingText: chooser.acceptText
        trailingEnabled: chooser.canAccept
        scrolls: false
        onTrailingClicked: root.accept()

        content: Component {
            ColumnLayout {
                spacing: 10
                // The sheet's side margins.
                anchors.leftMargin: 14
                anchors.rightMargin: 14

                LMChipBar {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    implicitHeight: places.implicitHeight + 8
                    contentWidth: places.implicitWidth

                    Row {
                        id: places
                        y: 4
                        spacing: 8

                        Repeater {
                            model: chooser.places

                            PlaceChip {
                                required property var modelData
                                objectName: "fileDialogPlace"
                                text: modelData.title
                                symbol: modelData.symbol
                                current: modelData.current
                                onClicked: chooser.enter(modelData.folder)
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    T.AbstractButton {
                        id: up
                        objectName: "fileDialogUp"
                        enabled: chooser.canGoUp
                        implicitWidth: 32
                        implicitHeight: 32
                        Accessible.name: "上一级"
                        onClicked: chooser.goUp()

                        contentItem: Item {
                            LMSymbol {
                                anchors.centerIn: parent
                                symbol: "chevron.left"
                                size: TextStyle.body
                                color: Theme.accent
                                opacity: up.enabled ? 1 : 0.4
                            }
                        }

                        background: Rectangle {
                            radius: 16
                            color: up.pressed ? Theme.surfaceAlt : "transparent"
                        }

                        LMFocusRing {
                            radius: 18
                        }
                    }

                    LMText {
                        objectName: "fileDialogFolder"
                        Layout.fillWidth: true
                        text: chooser.folderLabel
                        elide: Text.ElideMiddle
                        font.pixelSize: TextStyle.subheadline
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 12
                    color: Theme.surface
                    border.color: Theme.separator
                    border.width: 0.5
                    clip: true

                    ListView {
                        id: entries
                        objectName: "fileDialogList"
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        activeFocusOnTab: true
                        keyNavigationEnabled: true

                        model: FolderListModel {
                            folder: chooser.folder
                            nameFilters: chooser.globs
                            showDirsFirst: true
                            showDotAndDotDot: false
                            sortCaseSensitive: false
                        }

                        delegate: Entry {
                            id: entry
                            width: entries.width
                            picked: !entry.fileIsDir && entry.fileName === chooser.fileName
                            last: entry.index === entries.count - 1
                            onChosen: {
                                if (entry.fileIsDir)
                                    chooser.enter(entry.fileUrl);
                                else
                                    chooser.pick(entry.fileUrl);
                            }
                            onOpened: {
                                chooser.pick(entry.fileUrl);
                                root.accept();
                            }
                        }

                        ScrollBar.vertical: ScrollBar {}

                        // Opened from a sheet, the dialog's listing gets the wheel only through the relay.
                        PopupWheelRelay {
                            target: entries
                        }

                        LMEmptyState {
                            anchors.centerIn: parent
                            width: parent.width
                            visible: entries.count === 0
                            symbol: "folder"
                            title: "这个文件夹是空的"
                        }
                    }
                }

                LMField {
                    id: name
                    objectName: "fileDialogName"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 14
                    visible: root.saving
                    label: "文件名"
                    text: chooser.fileName
                    onTextEdited: chooser.fileName = name.text
                    onAccepted: root.accept()
                }

                Component.onCompleted: {
                    if (root.saving)
                        name.forceActiveFocus();
                    else
                        entries.forceActiveFocus();
                }
            }
        }
    }

    component Entry: T.ItemDelegate {
        id: entry

        required property int index
        required property string fileName
        required property url fileUrl
        required property bool fileIsDir

        property bool picked: false
        property bool last: false

        // A tap: a folder is entered, a file picked. A double tap or Return on a file opens it.
        signal chosen
        signal opened

        function activate() {
            if (entry.fileIsDir)
                entry.chosen();
            else
                entry.opened();
        }

        objectName: "fileDialogEntry"
        implicitHeight: 44
        leftPadding: 14
        rightPadding: 14
        text: entry.fileName
        Accessible.name: entry.fileName

        onClicked: entry.chosen()
        onDoubleClicked: entry.activate()
        Keys.onReturnPressed: entry.activate()
        Keys.onEnterPressed: entry.activate()

        contentItem: RowLayout {
            spacing: 10

            LMSymbol {
                symbol: entry.fileIsDir ? "folder.fill" : "doc.text"
                size: TextStyle.body
                color: entry.fileIsDir ? Theme.accent : Theme.textSecondary
            }

            LMText {
                Layout.fillWidth: true
                text: entry.fileName
                elide: Text.ElideMiddle
                font.pixelSize: TextStyle.subheadline
                color: entry.picked ? "white" : Theme.text
            }

            LMSymbol {
                visible: entry.fileIsDir
                symbol: "chevron.right"
                size: TextStyle.caption
                color: Theme.textTertiary
            }
        }

        background: Rectangle {
            color: entry.picked ? Theme.accent : entry.pressed ? Theme.surfaceAlt : "transparent"

            LMDivider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 14
                visible: !entry.last
            }
        }

        LMFocusRing {
            anchors.margins: 1
            radius: 6
        }
    }

    component PlaceChip: T.AbstractButton {
        id: chip

        property string symbol
        property bool current: false

        leftPadding: 11
        rightPadding: 11
        topPadding: 7
        bottomPadding: 7
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: chip.text

        contentItem: RowLayout {
            spacing: 5

            LMSymbol {
                symbol: chip.symbol
                size: 11
                color: chip.current ? "white" : Theme.textSecondary
            }

            LMText {
                text: chip.text
                font.pixelSize: TextStyle.footnote
                font.weight: chip.current ? Font.DemiBold : Font.Normal
                color: chip.current ? "white" : Theme.textSecondary
            }
        }

        background: Rectangle {
            radius: 9
            color: chip.current ? Theme.accent : Theme.surface
            border.color: Theme.separator
            border.width: 0.5
        }

        LMFocusRing {
            radius: 11
        }
    }
}
