import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State

// The "收藏" tab: "书签" or "文档 / 资料" over the screen of the chosen segment. A switch discards the
// screen that was shown, so the one shown again starts afresh and loads.
Rectangle {
    id: root

    required property AppState appState
    property int segment: 0

    objectName: "bookmarksRootView"
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Narrow enough to leave the corner to the settings button that floats over every tab.
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            Layout.preferredWidth: Math.min(root.width - 120, 320)
            implicitHeight: 32
            radius: 8
            color: Theme.surfaceAlt

            RowLayout {
                anchors.fill: parent
                anchors.margins: 2
                spacing: 2

                BookmarkSegmentButton {
                    objectName: "segment.书签"
                    text: "书签"
                    checked: root.segment === 0
                    onClicked: root.segment = 0
                }

                BookmarkSegmentButton {
                    objectName: "segment.文档 / 资料"
                    text: "文档 / 资料"
                    checked: root.segment === 1
                    onClicked: root.segment = 1
                }
            }
        }

        Loader {
            id: content
            objectName: "bookmarksSegmentContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // Each switch makes the screen anew, so the one shown again starts from scratch and loads.
    function showSegment() {
        if (root.segment === 0)
            content.setSource("BookmarksHomeView.qml", { appState: root.appState })
        else
            content.setSource("BMLocalFilesView.qml", { appState: root.appState })
    }

    onSegmentChanged: root.showSegment()
    Component.onCompleted: root.showSegment()
}
