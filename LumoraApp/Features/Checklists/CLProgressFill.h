#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What CLProgressBar draws, for QML: CLProgressFill.width(progress, trackWidth).
class CLProgressFill : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CLProgressFill(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE double width(int progress, double trackWidth) const;
};

} // namespace lumora
