pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora.DesignSystem
import Lumora.Gallery
import Lumora.Insurance

// The tab's shared views: info rows (an empty value, a long one, a tinted one), the renewal badge in
// each band, the date field without and with a day, and picker rows with a known and an unknown value.
Rectangle {
    implicitWidth: 390
    implicitHeight: column.implicitHeight + 28
    color: Theme.background

    GalleryInsurance {
        id: fixture
    }

    InsuranceDayModel {
        id: days
        appState: fixture.appState
    }

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12

        InsuranceInfoRow {
            Layout.fillWidth: true
            label: "投保人"
            value: ""
        }

        InsuranceInfoRow {
            Layout.fillWidth: true
            label: "受益人（法定继承顺序）"
            value: "李娜、张小宇、王秀英、张建国，按份额平均分配，身故保险金给付后合同终止"
        }

        InsuranceInfoRow {
            Layout.fillWidth: true
            label: "年保费"
            value: "¥123,456,789.5"
            tint: Theme.expense
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: [-3, 0, 7, 8, 30, 31, 400]

                InsuranceRenewalBadge {
                    required property int modelData
                    appState: fixture.appState
                    renewalDate: fixture.dayKey(modelData)
                }
            }

            InsuranceRenewalBadge {
                appState: fixture.appState
                renewalDate: ""
            }

            InsuranceRenewalBadge {
                appState: fixture.appState
                renewalDate: "不是日期"
                compact: true
            }
        }

        InsuranceDateField {
            Layout.fillWidth: true
            appState: fixture.appState
            label: "生效日期"
            hint: "保单上的起保日"
        }

        InsuranceDateField {
            Layout.fillWidth: true
            appState: fixture.appState
            label: "下次续费日"
            date: days.today
        }

        InsurancePickerRow {
            Layout.fillWidth: true
            label: "险种"
            selection: "critical_illness"
            options: [{ id: "critical_illness", label: "重疾险" }, { id: "medical", label: "医疗险" }]
        }

        InsurancePickerRow {
            Layout.fillWidth: true
            label: "缴费方式"
            selection: "quarterly"
            options: [{ id: "yearly", label: "年缴" }, { id: "monthly", label: "月缴" }]
        }
    }
}
