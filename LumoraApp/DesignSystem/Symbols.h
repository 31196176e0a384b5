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
QStringList names();

// The family of the icon font once installFonts() has loaded it.
QString fontFamily();
void setFontFamily(const QString &family);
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
};

} // namespace lumora
