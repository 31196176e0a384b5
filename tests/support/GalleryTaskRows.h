#pragma once

#include "Features/Tasks/TaskRowContent.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora::test {

// Task rows for the gallery's pages, as of noon on 14 March 2026 on the device's clock, so that a page
// looks the same whenever it is drawn. Planned times written in the local form without a zone
// ("2026-03-15T09:00:00.000000") keep their day label in every time zone.
class GalleryTaskRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The row of a task given as its JSON object, with the server's keys.
    Q_INVOKABLE lumora::TaskRowContent of(const QVariantMap &task) const;
};

} // namespace lumora::test
