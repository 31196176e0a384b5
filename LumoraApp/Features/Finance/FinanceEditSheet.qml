pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Finance

// The ledger's one edit form, as a sheet: a control per field (a list of FinanceField from the
// caller's view-model), "保存" handing the result map to saved(result), and with `deletable` a "删除"
// confirmed by "确定删除？" ending in deleteConfirmed(). The sheet closes itself after either; "取消",
// Escape and a click outside close it handing nothing back. Each opening starts from the fields.
LMSheet {
    id: sheet

    property AppState appState
    property var fields: []
    property bool deletable: false

    signal saved(var result)
    signal deleteConfirmed

    leadingText: "取消"
    trailingText: "保存"
    // The form of the current opening.
    property FinanceEditFormModel currentForm

    onTrailingClicked: {
        if (sheet.currentForm)
            sheet.currentForm.save();
    }

    component FinanceEditFormBody: ColumnLayout {
        id: body

        readonly property FinanceEditFormModel form: FinanceEditFormModel {
            appState: sheet.appState
            fields: sheet.fields
            onSaved: result => {
                sheet.saved(result);
                sheet.close();
            }
        }

        Binding {
            target: sheet
            property: "currentForm"
            value: body.form
        }

        spacing: 14

        Repeater {
            model: body.form.fields

            // One control, of the row's kind.
            ColumnLayout {
                id: row

                required property var modelData
                required property int index
                readonly property string key: row.modelData.key
                readonly property int kind: row.modelData.kind
                readonly property string text: body.form.draft[row.key] ?? ""

                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: row.index === 0 ? 16 : 0
                spacing: 0

                Repeater {
                    model: row.kind === FinanceFieldKind.Text || row.kind === FinanceFieldKind.Number ? 1 : 0

                    LMField {
                        id: textField
                        objectName: "formField." + row.key
                        Layout.fillWidth: true
                        label: row.modelData.label
                        placeholder: row.modelData.placeholder
                        inputMethodHints: row.kind === FinanceFieldKind.Number ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                        text: row.text
                        onTextEdited: body.form.setValue(row.key, textField.text)

                        // The row a refusal names takes the cursor.
                        Connections {
                            target: body.form

                            function onRefused() {
                                if (body.form.errorKey === row.key)
                                    textField.focusInput();
                            }
                        }
                    }
                }

                Repeater {
                    model: row.kind === FinanceFieldKind.Date ? 1 : 0

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 5

                        LMText {
                            Layout.fillWidth: true
                            text: row.modelData.label
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption
                            color: Theme.textTertiary
                        }

                        LMDateTimeField {
                            objectName: "formField." + row.key
                            Layout.fillWidth: true
                            dayOnly: true
                            label: row.modelData.label
                            value: body.form.day(row.text)
                            onEdited: value => body.form.setDay(row.key, value)
                        }
                    }
                }

                Repeater {
                    model: row.kind === FinanceFieldKind.Select ? 1 : 0

                    FinanceSelectField {
                        objectName: "formField." + row.key
                        Layout.fillWidth: true
                        label: row.modelData.label
                        options: row.modelData.options
                        selection: row.text
                        onPicked: optionId => body.form.setValue(row.key, optionId)
                    }
                }

                Repeater {
                    model: row.kind === FinanceFieldKind.Textarea ? 1 : 0

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 5

                        LMText {
                            Layout.fillWidth: true
                            text: row.modelData.label
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption
                            color: Theme.textTertiary
                        }

                        TextArea {
                            id: area
                            objectName: "formField." + row.key
                            Layout.fillWidth: true
                            // Two to four lines, then it scrolls.
                            Layout.preferredHeight: Math.min(Math.max(area.contentHeight, 2 * area.font.pixelSize * 1.3),
                                                             4 * area.font.pixelSize * 1.3) + area.topPadding + area.bottomPadding
                            padding: 10
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            placeholderText: row.modelData.placeholder
                            placeholderTextColor: Theme.textTertiary
                            font.pixelSize: TextStyle.body
                            color: Theme.text
                            text: row.text
                            onTextChanged: {
                                if (area.activeFocus)
                                    body.form.setValue(row.key, area.text);
                            }
                            background: Rectangle {
                                radius: 9
                                color: Theme.surfaceAlt
                            }
                        }
                    }
                }

                Repeater {
                    model: row.kind === FinanceFieldKind.Color ? 1 : 0

                    FinanceColorPalette {
                        objectName: "formField." + row.key
                        Layout.fillWidth: true
                        title: row.modelData.label
                        colors: row.modelData.palette
                        color: row.text
                        onPicked: picked => body.form.setValue(row.key, picked)
                    }
                }

                Repeater {
                    model: row.kind === FinanceFieldKind.Emoji ? 1 : 0

                    FinanceIconPalette {
                        objectName: "formField." + row.key
                        Layout.fillWidth: true
                        title: row.modelData.label
                        icons: row.modelData.palette
                        icon: row.text
                        onPicked: picked => body.form.setValue(row.key, picked)
                    }
                }
            }
        }

        LMFormMessage {
            id: formError
            objectName: "formError"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: body.form.fields.length === 0 ? 16 : 0
            text: body.form.errorMessage
        }

        Connections {
            target: body.form

            function onRefused() {
                formError.reveal();
            }
        }

        T.AbstractButton {
            objectName: "formDelete"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            visible: sheet.deletable
            implicitHeight: 44
            Accessible.name: "删除"
            contentItem: LMText {
                text: "删除"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: TextStyle.body
                color: Theme.expense
            }
            background: Rectangle {
                radius: 12
                color: Theme.surface
            }
            onClicked: deleteDialog.open()

            LMFocusRing {
                radius: 15
            }
        }

        Item {
            Layout.preferredHeight: 16
        }
    }

    content: Component {
        FinanceEditFormBody {}
    }

    LMConfirmDialog {
        id: deleteDialog
        objectName: "formDeleteDialog"
        title: "确定删除？"
        onConfirmed: {
            sheet.deleteConfirmed();
            sheet.close();
        }
    }
}
