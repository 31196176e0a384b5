#pragma once

#include "DesignSystem/LMTheme.h"
#include "DesignSystem/ThemeMode.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The palette every screen reads, made from the chosen mode and the system's appearance. There is
// one per process, since there is one window; QML sees it as the singleton Theme.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(lumora::ThemeModes::ThemeMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QColor background READ background NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)
    Q_PROPERTY(QColor surfaceAlt READ surfaceAlt NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY paletteChanged)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY paletteChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY paletteChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    Q_PROPERTY(QColor income READ income NOTIFY paletteChanged)
    Q_PROPERTY(QColor expense READ expense NOTIFY paletteChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY paletteChanged)

public:
    static Theme &shared();
    static Theme *create(QQmlEngine *, QJSEngine *);

    ThemeMode mode() const { return m_mode; }
    void setMode(ThemeMode mode);
    ColorScheme systemScheme() const { return m_systemScheme; }
    void setSystemScheme(ColorScheme scheme);
    const LMTheme &palette() const { return m_palette; }

    // A colour stored as text in a record (areas, projects, categories...).
    Q_INVOKABLE QColor hex(const QString &text) const;
    // A chip tinted `tint` (LMTagChip) lying on `backdrop`: its fill, a wash of the tint, and its text,
    // the tint darkened or lightened towards the theme's text until it reads on that fill.
    Q_INVOKABLE QColor chipFill(const QColor &tint) const;
    Q_INVOKABLE QColor chipText(const QColor &tint, const QColor &backdrop) const;

    QColor background() const { return m_palette.background; }
    QColor surface() const { return m_palette.surface; }
    QColor surfaceAlt() const { return m_palette.surfaceAlt; }
    QColor text() const { return m_palette.text; }
    QColor textSecondary() const { return m_palette.textSecondary; }
    QColor textTertiary() const { return m_palette.textTertiary; }
    QColor separator() const { return m_palette.separator; }
    QColor accent() const { return m_palette.accent; }
    QColor income() const { return m_palette.income; }
    QColor expense() const { return m_palette.expense; }
    QColor warning() const { return m_palette.warning; }

Q_SIGNALS:
    void modeChanged();
    void paletteChanged();

private:
    Theme() = default;
    void rebuild();

    ThemeMode m_mode = ThemeMode::System;
    ColorScheme m_systemScheme = ColorScheme::Light;
    LMTheme m_palette{ThemeMode::System, ColorScheme::Light};
};

} // namespace lumora
