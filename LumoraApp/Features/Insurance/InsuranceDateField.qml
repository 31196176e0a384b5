import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// An optional calendar day with its caption and hint: "选择日期" while no day is set (it picks today
// of the app's clock), else the day-only picker and "清除". Every change is reported through
// edited(date), a QDate or undefined for none; the caller writes it back, so a binding of `date`
// stays intact. Parts are named after this item's objectName: ".choose", ".clear", ".picker".
ColumnLayout {
    id: root

    required property AppState appState
    property string label
    property string hint
    // A QDate, or undefined for none.
    property var date
    readonly property bool hasDate: root.date !== undefined && root.date !== null

    signal edited(var date)

    function partName(part: string): string {
        return root.objectName !== "" ? root.objectName + part : "";
    }

    spacing: 5

    InsuranceDayModel {
        id: day
        appState: root.appState
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        LMText {
            text: root.label
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        LMText {
            Layout.fillWidth: true
            visible: root.hint !== ""
            text: root.hint
            elide: Text.ElideRight
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
            opacity: 0.8
        }

        Item {
            Layout.fillWidth: true
            visible: root.hint === ""
        }

        TextButton {
            objectName: root.partName(".clear")
            visible: root.hasDate
            text: "清除"
            pixelSize: TextStyle.caption2
            onClicked: root.edited(undefined)
        }
    }

    TextButton {
        objectName: root.partName(".choose")
        visible: !root.hasDate
        text: "选择日期"
        pixelSize: TextStyle.caption
        onClicked: root.edited(day.today)
    }

    LMDateTimeField {
        objectName: root.partName(".picker")
        visible: root.hasDate
        dayOnly: true
        label: root.label
        value: root.date
        onEdited: value => root.edited(value)
    }

    component TextButton: T.AbstractButton {
        id: button

        property int pixelSize

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 2

        contentItem: LMText {
            text: button.text
            font.pixelSize: button.pixelSize
            color: Theme.accent
        }

        LMFocusRing {}
    }
}
