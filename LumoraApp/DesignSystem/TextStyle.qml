pragma Singleton
import QtQuick

// Point sizes of the text styles the screens are designed with; the only style with a weight of
// its own is headline; others get theirs where they are used.
QtObject {
    readonly property int caption: 12
    readonly property int caption2: 11
    readonly property int footnote: 13
    readonly property int subheadline: 15
    readonly property int callout: 16
    readonly property int body: 17
    readonly property int headline: 17
    readonly property int headlineWeight: Font.DemiBold
    readonly property int title3: 20
    readonly property int title2: 22
    readonly property int title: 28
}
