#pragma once

namespace lumora::test {

// Call before the QGuiApplication is made: windows render offscreen (unless QT_QPA_PLATFORM asks
// otherwise, to watch a test run) and with the software scene graph, so that no GPU is needed and
// window grabs are the same everywhere.
void prepareHeadlessGui();

} // namespace lumora::test
