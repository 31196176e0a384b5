import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora.DesignSystem
import Lumora.Components
import Lumora.State
import Lumora.Shell

// Asks for the one password of the server. The error under the field is whatever the last sign-in
// left in AppState; the switch to the main screen happens when the sign-in succeeds.
Rectangle {
    id: root

    required property AppState appState

    objectName: "loginView"
    color: Theme.background

    LoginViewModel {
        id: viewModel
        appState: root.appState
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillHeight: true
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10

            LMSymbol {
                Layout.alignment: Qt.AlignHCenter
                symbol: "chart.pie.fill"
                size: 46
                color: Theme.accent
            }

            LMText {
                Layout.alignment: Qt.AlignHCenter
                text: "青柚的溪岚"
                font.pixelSize: TextStyle.title2
                font.bold: true
                color: Theme.text
            }

            LMText {
                Layout.alignment: Qt.AlignHCenter
                text: "输入溪岚密码"
                font.pixelSize: TextStyle.caption
                color: Theme.textTertiary
            }
        }

        // At most a phone's width, centred, however wide the window.
        ColumnLayout {
            objectName: "loginForm"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Metrics.contentMaxWidth - 64
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 28
            spacing: 12

            TextField {
                id: passwordField
                objectName: "loginPassword"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                // Spaced bullets of a moderate size, as password fields show them, rather than large
                // touching discs: the bullet of a Latin font (the Chinese font's is as wide as a
                // character), drawn larger than the text, in a field whose height stays that of the
                // placeholder.
                passwordCharacter: "\u2022"
                font.family: text.length > 0 ? "DejaVu Sans" : placeholderMetrics.font.family
                font.letterSpacing: text.length > 0 ? 2 : 0
                implicitHeight: Math.ceil(placeholderMetrics.height) + topPadding + bottomPadding
                verticalAlignment: TextInput.AlignVCenter
                placeholderText: "密码"
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                leftPadding: 12
                rightPadding: 12
                topPadding: 11
                bottomPadding: 11
                focus: true
                font.pixelSize: text.length > 0 ? 24 : TextStyle.body
                color: Theme.text
                placeholderTextColor: Theme.textTertiary
                selectionColor: Theme.accent
                selectedTextColor: "white"
                background: Rectangle {
                    radius: 11
                    color: Theme.surface
                    border.color: Theme.separator
                    border.width: 0.5
                }
                onTextChanged: viewModel.password = text

                FontMetrics {
                    id: placeholderMetrics
                    font.pixelSize: TextStyle.body
                }
                onAccepted: viewModel.submit()
            }

            LMText {
                objectName: "loginError"
                Layout.fillWidth: true
                visible: root.appState.hasLoginError
                text: root.appState.loginError
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: TextStyle.caption
                color: Theme.expense
            }

            LMPrimaryButton {
                objectName: "loginButton"
                Layout.fillWidth: true
                text: viewModel.buttonTitle
                enabled: viewModel.canSubmit
                onClicked: viewModel.submit()
            }
        }

        Item {
            Layout.fillHeight: true
        }

        LMText {
            objectName: "loginFooter"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 18
            text: root.appState.serverHost
            font.pixelSize: TextStyle.caption2
            color: Theme.textTertiary
        }
    }
}
