#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The eight pastel colours offered for areas; a list position picks one, repeating every eight.
namespace AreaPalette {
const QStringList &colors();
QColor color(int index);
} // namespace AreaPalette

class AreaPaletteSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AreaPalette)
    QML_SINGLETON
    Q_PROPERTY(QStringList colors READ colors CONSTANT)

public:
    using QObject::QObject;

    QStringList colors() const { return AreaPalette::colors(); }
    Q_INVOKABLE QColor color(int index) const { return AreaPalette::color(index); }
};

} // namespace lumora
