import QtQuick
import Lumora.Components

// A captioned menu picker over insurance options, each { id: the value stored, label }. A selection
// no option has shows no entry and stays; only a pick of the user is reported, through
// activated(optionId), for the caller to store.
TasksScopePicker {
    property string label

    title: label
}
