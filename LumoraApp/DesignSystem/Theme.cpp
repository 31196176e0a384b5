/*
 * Holds the inputs of the palette, the picked mode and the system's scheme, and derives the
 * palette from both. Each setter ignores an unchanged value and otherwise goes through rebuild(),
 * which announces a palette only when it differs from the last.
 */
#include "DesignSystem/Theme.h"

#include "DesignSystem/ColorHex.h"
#include "DesignSystem/Contrast.h"

#include <QJSEngine>

namespace lumora {

namespace {

constexpr double chipWash = 0.14;

} // namespace

Theme &Theme::shared()
{
    static Theme theme;
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = &shared();
    // The instance lives in static storage, so the QML engine must not take ownership and delete
    // it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::setMode(ThemeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Handlers of this signal still see the old palette; the new one follows with
    // paletteChanged().
    Q_EMIT modeChanged();
    rebuild();
}

void Theme::setSystemScheme(ColorScheme scheme)
{
    if (scheme == m_systemScheme)
        return;
    m_systemScheme = scheme;
    rebuild();
}

QColor Theme::hex(const QString &text) const
{
    return colorFromHex(text);
}

QColor Theme::chipFill(const QColor &tint) const
{
    QColor fill = tint.toRgb();
    fill.setAlphaF(float(chipWash));
    return fill;
}

QColor Theme::chipText(const QColor &tint, const QColor &backdrop) const
{
    // The wash is flattened onto the backdrop first, because the text is judged against the colour
    // that results.
    return Contrast::readable(tint, Contrast::composite(tint, chipWash, backdrop), m_palette.text);
}

void Theme::rebuild()
{
    const LMTheme palette(m_mode, m_systemScheme);
    if (palette == m_palette)
        return;
    m_palette = palette;
    Q_EMIT paletteChanged();
}

} // namespace lumora
