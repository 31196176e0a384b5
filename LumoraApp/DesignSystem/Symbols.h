#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// Screens name their icons by the symbol names of the original design ("gearshape",
// "checkmark.circle.fill"); this is the one table that turns such a name into a glyph of the icon font.
namespace Symbols {
std::optional<QChar> glyph(QStringView name);
// For a symbol drawn as two glyphs (a yen sign in a circle): the one drawn small inside glyph(), in
// the Material Icons font.
std::optional<QChar> innerGlyph(QStringView name);
QStringList names();

// The families of the two icon fonts once installFonts() has loaded them: Material Icons, and the
// outline icons of the tab bar.
QString fontFamily();
void setFontFamily(const QString &family);
QString outlineFontFamily();
void setOutlineFontFamily(const QString &family);
// The family that draws glyph(name).
QString fontFamily(QStringView name);
} // namespace Symbols

class SymbolsSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    using QObject::QObject;

    QString fontFamily() const { return Symbols::fontFamily(); }
    QStringList names() const { return Symbols::names(); }
    // The glyph as text, or the empty text for a name the table does not know.
    Q_INVOKABLE QString glyph(const QString &name) const;
    // The glyph drawn small inside, as text, or the empty text.
    Q_INVOKABLE QString innerGlyph(const QString &name) const;
    Q_INVOKABLE QString fontFamilyOf(const QString &name) const;
};

} // namespace lumora
