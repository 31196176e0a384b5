import QtQuick
import Lumora.Components
import Lumora.State
import Lumora.Insurance

// The days to a policy's next renewal as a tinted chip, from today of the app's clock. Without a
// readable renewal day it reads "未设续费日", or shows nothing when `compact`.
LMTagChip {
    id: root

    required property AppState appState
    // The policy's stored next renewal day; empty for none.
    property string renewalDate
    property bool compact: false

    visible: day.badgeShown
    text: day.badgeText
    tint: InsuranceColors.of(day.badgeTint)

    InsuranceDayModel {
        id: day
        appState: root.appState
        renewalDate: root.renewalDate
        compact: root.compact
    }
}
