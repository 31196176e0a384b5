#pragma once

namespace lumora {

// Loads the icon font and makes Noto Sans CJK the application's font, so that Chinese text and the
// symbols look the same on every machine. Call once, after the QGuiApplication exists and before any
// QML is loaded.
void installFonts();

} // namespace lumora
