import QtQuick
import Lumora.Components

// A labelled menu over FinanceOptions. It shows the option whose id is `selection` and nothing for a
// selection no option has, which stays as it is; only the user's pick is reported, through
// picked(optionId), and the caller writes it back. The picker inside is named after this item's
// objectName with ".picker" appended.
TasksScopePicker {
    id: root

    property string label

    signal picked(string optionId)

    title: root.label

    onActivated: optionId => root.picked(optionId)
}
