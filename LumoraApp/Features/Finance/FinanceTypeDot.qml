import QtQuick
import Lumora.DesignSystem

// A small dot in the income or the expense colour.
Rectangle {
    id: root

    property bool isIncome: false

    implicitWidth: 7
    implicitHeight: 7
    radius: 3.5
    color: root.isIncome ? Theme.income : Theme.expense
}
