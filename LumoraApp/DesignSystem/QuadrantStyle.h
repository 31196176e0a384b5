#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The colour and label of each importance/urgency quadrant, looked up by the quadrant's raw value
// ("Q1" to "Q4"); any other text, the empty one included, stands for a task without a quadrant.
namespace QuadrantStyle {
QString colorText(QStringView quadrant);
QColor color(QStringView quadrant);
QString label(QStringView quadrant);
} // namespace QuadrantStyle

class QuadrantStyleSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(QuadrantStyle)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor color(const QString &quadrant) const { return QuadrantStyle::color(quadrant); }
    Q_INVOKABLE QString label(const QString &quadrant) const { return QuadrantStyle::label(quadrant); }
};

} // namespace lumora
