pragma Singleton
import QtQuick
import Lumora.DesignSystem

// The insurance contents name their tints as a theme colour ("income") or a fixed "#RRGGBB" text.
QtObject {
    function of(tint: string): color {
        if (tint.startsWith("#"))
            return Theme.hex(tint);
        switch (tint) {
        case "income":
            return Theme.income;
        case "expense":
            return Theme.expense;
        case "warning":
            return Theme.warning;
        case "accent":
            return Theme.accent;
        case "textSecondary":
            return Theme.textSecondary;
        case "textTertiary":
            return Theme.textTertiary;
        default:
            return Theme.text;
        }
    }
}
