import QtQuick
import Lumora.DesignSystem

// The bold title at the top of a card, wrapping when it is longer than the card is wide.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: TextStyle.subheadline
    font.weight: Font.DemiBold
    color: Theme.textSecondary
}
