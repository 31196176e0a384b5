import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// The member editor's form in the tab's sheet. Its values and the save are `editor`'s; the form
// never closes the sheet.
ColumnLayout {
    id: root

    required property AppState appState
    required property InsuranceMemberEditViewModel editor

    spacing: 12

    LMCard {
        Layout.fillWidth: true

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            LMText {
                Layout.fillWidth: true
                text: root.editor.title
                font.pixelSize: TextStyle.subheadline
                font.weight: Font.DemiBold
                color: Theme.textSecondary
            }

            LMField {
                objectName: "memberName"
                Layout.fillWidth: true
                label: "姓名/称呼 *"
                placeholder: "如：我自己 / 爸爸 / 小明"
                text: root.editor.name
                onTextEdited: root.editor.name = text
            }

            InsurancePickerRow {
                objectName: "memberRelation"
                Layout.fillWidth: true
                label: "关系"
                selection: root.editor.relation
                options: root.editor.relationOptions
                onActivated: optionId => root.editor.relation = optionId
            }

            InsuranceDateField {
                objectName: "memberBirthDate"
                Layout.fillWidth: true
                appState: root.appState
                label: "出生日期"
                date: root.editor.birthDate
                onEdited: date => root.editor.birthDate = date
            }

            InsurancePickerRow {
                objectName: "memberGender"
                Layout.fillWidth: true
                label: "性别"
                selection: root.editor.gender
                options: root.editor.genderOptions
                onActivated: optionId => root.editor.gender = optionId
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 5

                LMText {
                    text: "备注"
                    font.pixelSize: TextStyle.caption
                    color: Theme.textTertiary
                }

                TextArea {
                    objectName: "memberNotes"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 90
                    text: root.editor.notes
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    padding: 6
                    font.pixelSize: TextStyle.footnote
                    color: Theme.text
                    selectionColor: Theme.accent
                    selectedTextColor: "white"
                    background: Rectangle {
                        radius: 9
                        color: Theme.surfaceAlt
                    }
                    onTextChanged: root.editor.notes = text
                }
            }
        }
    }

    LMFormMessage {
        objectName: "memberError"
        Layout.fillWidth: true
        text: root.editor.errorText
    }

    LMPrimaryButton {
        objectName: "memberSave"
        Layout.fillWidth: true
        Layout.bottomMargin: 30
        text: root.editor.saveTitle
        enabled: root.editor.canSave
        onClicked: root.editor.startSave()
    }
}
