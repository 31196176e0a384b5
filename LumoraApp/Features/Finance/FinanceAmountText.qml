import QtQuick
import Lumora.DesignSystem
import Lumora.Components
import Lumora.Finance

// A signed money amount in the income or expense colour, on one line, shrinking to 70 % before it is
// cut. Build the content with FinanceContents.amount(amount, isIncome, showsSign).
LMText {
    id: root

    property financeAmountContent content

    text: root.content.text
    color: root.content.isIncome ? Theme.income : Theme.expense
    maximumLineCount: 1
    elide: Text.ElideRight
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.max(1, Math.floor(root.font.pixelSize * 0.7))
    font.pixelSize: TextStyle.subheadline
}
