import QtQuick
import Lumora.DesignSystem

// The room of the settings button, which floats over the top trailing corner of every page: the
// last item of a header or bar at the top of a page, so that nothing of the page lies under the
// button and what scrolls below the bar starts beneath it. Its width counts from a bar that keeps a
// margin of its own of at least a few points from the window's edge.
Item {
    implicitWidth: Metrics.settingsButtonSize + 9
    implicitHeight: Metrics.settingsButtonTop + Metrics.settingsButtonSize + 4
}
