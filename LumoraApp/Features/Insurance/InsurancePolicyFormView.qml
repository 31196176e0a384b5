pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// The policy form: six cards of fields, the message line, the save button and the member hint. Its
// values, the insurer search and the save are `form`'s; the form never closes or leaves its host.
// `scrollable`: the form scrolls itself, centred and 14 points from the sides; otherwise the host
// scrolls it and gives it its width. Parts are named for the tests: "policyMember", "policyInsurerQuery",
// "policyInsurerSearch", "policyInsurerResult", "policySave" and the fields' names below.
Rectangle {
    id: root

    required property AppState appState
    required property InsurancePolicyFormViewModel form
    property bool scrollable: false

    objectName: "policyForm"
    implicitHeight: column.implicitHeight + 30
    color: Theme.background

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 30
        interactive: root.scrollable
        boundsBehavior: Flickable.StopAtBounds
        clip: root.scrollable

        ScrollBar.vertical: ScrollBar {
            visible: root.scrollable
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column
            x: (scroller.width - column.width) / 2
            width: root.scrollable ? Math.min(scroller.width, Metrics.contentMaxWidth) - 28 : scroller.width
            spacing: 12

            FormCard {
                title: root.form.title

                InsurancePickerRow {
                    objectName: "policyMember"
                    Layout.fillWidth: true
                    label: "关联成员 *"
                    selection: root.form.memberId
                    options: root.form.memberOptions
                    onActivated: optionId => root.form.memberId = optionId
                }

                InsurancePickerRow {
                    objectName: "policyType"
                    Layout.fillWidth: true
                    label: "险种 *"
                    selection: root.form.policyType
                    options: root.form.typeOptions
                    onActivated: optionId => root.form.policyType = optionId
                }

                InsurancePickerRow {
                    objectName: "policyStatus"
                    Layout.fillWidth: true
                    label: "状态"
                    selection: root.form.status
                    options: root.form.statusOptions
                    onActivated: optionId => root.form.status = optionId
                }
            }

            FormCard {
                title: "🏢 保险公司"

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    TextField {
                        objectName: "policyInsurerQuery"
                        Layout.fillWidth: true
                        text: root.form.insurerQuery
                        placeholderText: "搜索保险公司"
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 9
                        bottomPadding: 9
                        font.pixelSize: TextStyle.body
                        color: Theme.text
                        placeholderTextColor: Theme.textTertiary
                        selectionColor: Theme.accent
                        selectedTextColor: "white"
                        inputMethodHints: Qt.ImhNoAutoUppercase
                        background: Rectangle {
                            radius: 9
                            color: Theme.surfaceAlt
                        }
                        onTextEdited: root.form.insurerQuery = text
                    }

                    T.AbstractButton {
                        id: searchButton
                        objectName: "policyInsurerSearch"
                        enabled: root.form.canSearch
                        implicitWidth: implicitContentWidth + 8
                        implicitHeight: implicitContentHeight + 8
                        Accessible.name: "搜索"
                        onClicked: root.form.startSearch()

                        contentItem: LMText {
                            text: "搜索"
                            font.pixelSize: TextStyle.caption
                            font.weight: Font.DemiBold
                            color: Theme.accent
                            opacity: searchButton.enabled ? 1 : 0.4
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }

                        LMFocusRing {}
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.form.insurerResults.length > 0
                    spacing: 4

                    Repeater {
                        model: root.form.insurerResults

                        T.AbstractButton {
                            id: resultRow
                            required property var modelData
                            objectName: "policyInsurerResult"
                            Layout.fillWidth: true
                            implicitHeight: implicitContentHeight + 6
                            Accessible.name: modelData.nameZh
                            onClicked: root.form.chooseInsurer(resultRow.modelData.id)

                            contentItem: RowLayout {
                                spacing: 6

                                LMText {
                                    text: resultRow.modelData.nameZh
                                    elide: Text.ElideRight
                                    Layout.maximumWidth: resultRow.width * 0.6
                                    font.pixelSize: TextStyle.subheadline
                                    color: Theme.text
                                }

                                LMText {
                                    Layout.fillWidth: true
                                    visible: resultRow.modelData.nameEn !== ""
                                    text: resultRow.modelData.nameEn
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.caption2
                                    color: Theme.textTertiary
                                }

                                Item {
                                    Layout.fillWidth: true
                                    visible: resultRow.modelData.nameEn === ""
                                }

                                LMSymbol {
                                    objectName: "policyInsurerChosen"
                                    visible: resultRow.modelData.chosen
                                    symbol: "checkmark"
                                    size: TextStyle.caption
                                    color: Theme.accent
                                }
                            }

                            LMFocusRing {}
                        }
                    }
                }

                InsurancePickerRow {
                    objectName: "policyInsurer"
                    Layout.fillWidth: true
                    label: "已选保险公司"
                    selection: root.form.insurerId
                    options: root.form.insurerOptions
                    onActivated: optionId => root.form.insurerId = optionId
                }
            }

            FormCard {
                title: "📄 保单信息"

                LMField {
                    objectName: "policyNumber"
                    Layout.fillWidth: true
                    label: "保单号"
                    placeholder: "可选"
                    text: root.form.policyNumber
                    onTextEdited: root.form.policyNumber = text
                }

                LMField {
                    objectName: "policyProductName"
                    Layout.fillWidth: true
                    label: "产品名称"
                    placeholder: "如：平安福 2024 终身寿险"
                    text: root.form.productName
                    onTextEdited: root.form.productName = text
                }

                LMField {
                    objectName: "policyHolder"
                    Layout.fillWidth: true
                    label: "投保人"
                    text: root.form.policyholder
                    onTextEdited: root.form.policyholder = text
                }

                LMField {
                    objectName: "policyInsuredPerson"
                    Layout.fillWidth: true
                    label: "被保人"
                    text: root.form.insuredPerson
                    onTextEdited: root.form.insuredPerson = text
                }

                LMField {
                    objectName: "policyBeneficiary"
                    Layout.fillWidth: true
                    label: "受益人（逗号分隔）"
                    text: root.form.beneficiaryText
                    onTextEdited: root.form.beneficiaryText = text
                }
            }

            FormCard {
                title: "📅 期间与缴费"

                InsuranceDateField {
                    objectName: "policyEffectiveDate"
                    Layout.fillWidth: true
                    appState: root.appState
                    label: "生效日"
                    date: root.form.effectiveDate
                    onEdited: date => root.form.effectiveDate = date
                }

                InsuranceDateField {
                    objectName: "policyExpiryDate"
                    Layout.fillWidth: true
                    appState: root.appState
                    label: "到期日"
                    hint: "终身可留空"
                    date: root.form.expiryDate
                    onEdited: date => root.form.expiryDate = date
                }

                InsuranceDateField {
                    objectName: "policyNextRenewalDate"
                    Layout.fillWidth: true
                    appState: root.appState
                    label: "下次续费日"
                    date: root.form.nextRenewalDate
                    onEdited: date => root.form.nextRenewalDate = date
                }

                InsurancePickerRow {
                    objectName: "policyFrequency"
                    Layout.fillWidth: true
                    label: "缴费频率"
                    selection: root.form.paymentFrequency
                    options: root.form.frequencyOptions
                    onActivated: optionId => root.form.paymentFrequency = optionId
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    LMField {
                        objectName: "policyPaymentPeriod"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: "缴费年限"
                        placeholder: "0"
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /[0-9]*/
                        }
                        text: root.form.paymentPeriodYears
                        onTextEdited: root.form.paymentPeriodYears = text
                    }

                    LMField {
                        objectName: "policyDuration"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: "保障年限"
                        placeholder: "999 = 终身"
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /[0-9]*/
                        }
                        text: root.form.policyDurationYears
                        onTextEdited: root.form.policyDurationYears = text
                    }
                }
            }

            FormCard {
                title: "💰 金额"

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    AmountField {
                        name: "policySumInsured"
                        Layout.preferredWidth: 1
                        label: "保额（元）"
                        text: root.form.sumInsured
                        error: root.form.sumInsuredError
                        onEdited: text => root.form.sumInsured = text
                    }

                    AmountField {
                        name: "policyAnnualPremium"
                        Layout.preferredWidth: 1
                        label: "年保费（元）"
                        text: root.form.annualPremium
                        error: root.form.annualPremiumError
                        onEdited: text => root.form.annualPremium = text
                    }
                }

                AmountField {
                    name: "policyTotalPremium"
                    label: "总保费（元）"
                    text: root.form.totalPremium
                    error: root.form.totalPremiumError
                    onEdited: text => root.form.totalPremium = text
                }
            }

            FormCard {
                title: "🗒 备注"

                NoteEditor {
                    objectName: "policyAiSummary"
                    visible: root.form.isEditing
                    label: "AI 摘要"
                    text: root.form.aiSummary
                    onEdited: text => root.form.aiSummary = text
                }

                NoteEditor {
                    objectName: "policyNotes"
                    label: "备注"
                    text: root.form.notes
                    onEdited: text => root.form.notes = text
                }
            }

            LMFormMessage {
                objectName: "policyError"
                Layout.fillWidth: true
                text: root.form.errorText
            }

            LMPrimaryButton {
                objectName: "policySave"
                Layout.fillWidth: true
                text: root.form.saveTitle
                enabled: root.form.canSave
                opacity: root.form.isDimmed ? 0.5 : 1
                onClicked: root.form.startSave()
            }

            LMText {
                objectName: "policyMemberHint"
                Layout.fillWidth: true
                visible: root.form.showsMemberHint
                text: "请先选择关联成员"
                font.pixelSize: TextStyle.caption2
                color: Theme.textTertiary
            }
        }
    }

    component FormCard: LMCard {
        id: card

        property string title

        Layout.fillWidth: true

        LMText {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            text: card.title
            elide: Text.ElideRight
            font.pixelSize: TextStyle.subheadline
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
    }

    // An amount as the user writes it ("50万元", "12,000"), with the line saying when it reads as none.
    // The field is named `name`, its line `name` + "Error".
    component AmountField: ColumnLayout {
        id: amount

        property string name
        property alias label: amountInput.label
        property alias text: amountInput.text
        property string error

        signal edited(string text)

        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4

        LMField {
            id: amountInput
            objectName: amount.name
            Layout.fillWidth: true
            placeholder: "0"
            inputMethodHints: Qt.ImhPreferNumbers
            onTextEdited: amount.edited(amountInput.text)
        }

        LMText {
            objectName: amount.name + "Error"
            Layout.fillWidth: true
            visible: amount.error !== ""
            text: amount.error
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: Theme.expense
        }
    }

    component NoteEditor: ColumnLayout {
        id: editor

        property string label
        property alias text: area.text

        signal edited(string text)

        Layout.fillWidth: true
        spacing: 5

        LMText {
            text: editor.label
            font.pixelSize: TextStyle.caption
            color: Theme.textTertiary
        }

        TextArea {
            id: area
            objectName: editor.objectName !== "" ? editor.objectName + ".input" : ""
            Layout.fillWidth: true
            Layout.minimumHeight: 90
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
            onTextChanged: editor.edited(area.text)
        }
    }
}
