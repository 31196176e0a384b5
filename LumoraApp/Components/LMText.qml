import QtQuick

// A Text that shows its string as it is: what the server sends is never read as markup (a name with
// "<b>" in it shows the "<b>"). It sets nothing of the look; each use keeps its own font and colour.
Text {
    textFormat: Text.PlainText
}
