#pragma once

#include "DesignSystem/ThemeMode.h"

#include <QColor>

namespace lumora {

// The system's appearance, which only the "system" mode follows.
enum class ColorScheme { Light, Dark };

// The eleven colours every screen paints with.
struct LMTheme {
    QColor background;    // page and sheet background
    QColor surface;       // cards and stat tiles
    QColor surfaceAlt;    // text fields and menu pickers
    QColor text;          // titles and open task titles
    QColor textSecondary; // section headers, empty-state titles, the syncing banner
    QColor textTertiary;  // captions, field labels, finished tasks
    QColor separator;     // hairline borders
    QColor accent;        // primary buttons and header actions
    QColor income;        // money coming in, finished check marks
    QColor expense;       // money going out, overdue dates, failed sync
    QColor warning;       // the offline banner and other warnings

    // The light palette, which is what a screen gets when nobody chose one.
    LMTheme();
    LMTheme(ThemeMode mode, ColorScheme scheme);

    bool operator==(const LMTheme &) const = default;
};

} // namespace lumora
